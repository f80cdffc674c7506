#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The touch logic the home screens' play buttons share. They are scene objects with a 2D
// collider tagged "Player", not UI buttons, so they read the first touch themselves: a touch that
// begins on a "Player" collider arms the button, one that begins on another collider disarms it
// (one over nothing leaves it as it was), and a touch that ends on the armed object plays.
// Nothing is read while the parental gate or the settings panel is open, or while touches are
// blocked (a scene switch, the entrance scroll).
class TouchPlayButton : public Component {
public:
    AudioClipPtr _playButtonClip;
    Ref<SceneObject> _raycastHitGO;

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<TouchPlayButton>& t);

protected:
    virtual void OnTapped() = 0;

private:
    // The front-most collider's object under a screen point, along the main camera's view.
    static SceneObject* HitAt(Vector2 screen);
    static bool Ignoring();
};
