#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/input/VirtualFinger.h"
#include "support/Harness.h"

class BathTheAnimalManager;
class SceneObject;
class Transform;

// The bath on the real game scene, with the framework, reached the way the grid reaches it; a test
// finger plays it through the event system. Positions are world points unless named local.
struct BathFixture {
    Harness h;
    VirtualFinger finger;
    BathTheAnimalManager* m = nullptr;

    explicit BathFixture(float frameTime = 1.f / 60);

    SceneObject* Animal() const;
    Transform* Picker() const;
    std::vector<Vector3> SoapPoints() const;
    std::vector<Vector3> Regions() const;
    // The activity's own unit in world units (the game screen scales the activity into the phone).
    float Unit() const;
    // Whether a bathroom object has reached its rest position (local).
    bool At(Transform* object, Vector2 local) const;

    void TapAnimal(int index);
    // Taps an animal and waits until the soap is in place.
    void Choose(int index);
    // Presses on `object`, carries it along `way` (gliding, holding each point `hold` seconds)
    // and, unless `keep`, lets go at the last point.
    void Carry(Transform* object, const std::vector<Vector3>& way, float hold = 0.35f, bool keep = false);
    // Rubs the soap over the points: onto each, off it and back.
    void Soap(const std::vector<Vector3>& points);
    // Holds the shower (swishing a little) until the foam is gone or `seconds` pass, then lets go.
    void Shower(float seconds = 20);
    // Rubs the towel in place over each region until it is dry (or `seconds` per region).
    void Towel(const std::vector<Vector3>& regions, bool release = true, float seconds = 4);
    void Glide(Vector3 from, Vector3 to, int frames = 6);
};
