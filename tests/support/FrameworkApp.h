#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioRecorder.h"
#include "platform/input/VirtualFinger.h"
#include "support/Harness.h"

#include "platform/core/SceneObject.h"

class PluginManager;

// The real start-up scene for framework tests: its own data folder, a clock fixed in `year`,
// URL opens recorded instead of spawned, every sound request heard, and a finger that taps the
// panels' buttons by their path under the persistent object ("CommonCanvas/Settings/Box/...").
class FrameworkApp {
public:
    static constexpr int Year = 2025;
    // Without the splash (the default) the scene is the framework alone; with it, the app goes on
    // to the selection scene as it does for a child.
    // A `dataDir` of the caller's outlives this run, for a restart that reads what it stored.
    explicit FrameworkApp(float frameTime = 1.f / 60.f, bool boot = true, bool splash = false,
                          const std::string& dataDir = "");
    ~FrameworkApp();

    // Boots scene 0 and runs its first frames.
    void Boot();
    // Uncovers the screen as the first scene does, and waits until touches are free.
    void RevealFirstScene();

    PluginManager* pm() const;
    // An object under the persistent start-up object, by path.
    SceneObject* Find(const std::string& path) const;
    template <class T>
    T* Get(const std::string& path) const {
        SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The centre of a UI object on the screen, in screen pixels.
    Vector2 ScreenCentre(const std::string& path) const;
    static Vector2 ScreenCentre(SceneObject* object);
    // A tap on the object's centre and the two frames a click takes.
    void Tap(const std::string& path);
    // The same for an object of the active scene, by its path there.
    void TapInScene(const std::string& path);
    // Taps the gate's keys for the four digits of `year` ("0000" for 0).
    void EnterYear(int year);
    // Steps until no panel animation runs and touches are free (at most `seconds`).
    bool Settle(float seconds = 3);

    bool IsBlocked() const;
    bool IsShown(const std::string& panelPath) const;

    Harness h;
    bool withSplash;
    VirtualFinger finger;
    AudioRecorder audio;
    std::vector<std::string> urls;
};

// A grown-up at the framework's open gate types a year that passes (or, with `pass` false, one
// that does not) on its keys; returns whether the gate closed within a few seconds.
bool AnswerParentalGate(Harness& h, bool pass = true);
// Whether the framework's gate panel is up.
bool ParentalGateShown();

// Where the panels are under the persistent object.
namespace Panels {
constexpr const char* Settings = "CommonCanvas/Settings";
constexpr const char* Gate = "CommonCanvas/ParentalGate";
constexpr const char* PopUp = "CommonCanvas/PopUp";
constexpr const char* RateUs = "CommonCanvas/RateUs";
constexpr const char* Background = "CommonCanvas/Background";
}  // namespace Panels
