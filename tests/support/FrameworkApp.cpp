/*
 * Runs the framework inside a harness for tests, with a fixed clock and a recorder in place of
 * really opening links. Objects are named by their path below the persistent PluginManager object,
 * and a tap turns that path into a screen point, puts the finger there and runs two frames. The
 * clock and the recorder are global hooks that last as long as the object, so keep one alive at a
 * time.
 */
#include "support/FrameworkApp.h"

#include <cmath>
#include <ctime>

#include "framework/CommonCanvasHandler.h"
#include "framework/GameConstants.h"
#include "framework/PluginManager.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Preferences.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

FrameworkApp::FrameworkApp(float frameTime, bool boot, bool splash, const std::string& dataDir)
    : h(frameTime), withSplash(splash) {
    // Passing the directory of an earlier app lets a test see what that run stored.
    if (dataDir.empty()) {
        h.DataDir();
    } else {
        Paths::SetDataDir(dataDir);
        Preferences::Shared().Reload();  // a new run reads the store from disk
    }
    // Noon on 15 June of Year, in local time: tm_mon counts from 0, so 5 is June, and tm_year
    // counts from 1900. Mid-year, no time zone can shift the date into another year.
    DeviceInfo::SetClock([] {
        std::tm t{};
        t.tm_year = Year - 1900;
        t.tm_mon = 5;
        t.tm_mday = 15;
        t.tm_hour = 12;
        return std::mktime(&t);
    });
    UrlOpener::SetRecorder([this](const std::string& url) { urls.push_back(url); });
    // Last, so that the framework already starts with the fixed clock and the recorder.
    if (boot) Boot();
}

FrameworkApp::~FrameworkApp() {
    UrlOpener::SetRecorder(nullptr);
    DeviceInfo::SetClock(nullptr);
}

void FrameworkApp::Boot() {
    h.Boot(0);
    // The splash would go on to the selection scene; these tests are about the framework alone.
    if (!withSplash)
        if (SceneObject* splash = SceneManager::ActiveScene()->FindRoot("Splash")) DestroyImmediate(splash);
    h.Step(2);
}

// Comes back when the reveal has ended or after 3 s, without saying which.
void FrameworkApp::RevealFirstScene() {
    bool open = false;
    pm()->RevealScene()->OnEnd.AddListener([&open] { open = true; });
    h.RunUntil([&open] { return open; }, 3);
}

PluginManager* FrameworkApp::pm() const {
    return PluginManager::Instance();
}

SceneObject* FrameworkApp::Find(const std::string& path) const {
    Scene* persistent = SceneManager::PersistentScene();
    return persistent ? persistent->FindPath("PluginManager/" + path) : nullptr;
}

Vector2 FrameworkApp::ScreenCentre(const std::string& path) const {
    return ScreenCentre(Find(path));
}

// The middle of two opposite corners, which holds for a scaled or turned rectangle too. Without an
// object, a RectTransform or a canvas it gives (-1, -1), a point outside the screen.
Vector2 FrameworkApp::ScreenCentre(SceneObject* o) {
    auto* rt = o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
    Canvas* canvas = o ? Canvas::RootCanvasOf(o) : nullptr;
    if (!rt || !canvas) return {-1, -1};
    auto c = rt->GetWorldCorners();
    return canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
}

void FrameworkApp::TapInScene(const std::string& path) {
    finger.Tap(ScreenCentre(SceneManager::ActiveScene()->FindPath(path)));
    h.Step(2);
}

void FrameworkApp::Tap(const std::string& path) {
    finger.Tap(ScreenCentre(path));
    h.Step(2);
}

// Types a year 30 back to pass or 1 back to fail: in 2020 that would be 1990 or 2019. The result
// says whether the gate went away within 3 s, not whether it granted anything.
bool AnswerParentalGate(Harness& h, bool pass) {
    h.Advance(1);  // the gate has slid in
    Scene* persistent = SceneManager::PersistentScene();
    if (!persistent) return false;
    VirtualFinger finger;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", DeviceInfo::CurrentYear() - (pass ? 30 : 1));
    for (int i = 0; i < 4; ++i) {
        finger.Tap(FrameworkApp::ScreenCentre(persistent->FindPath(
            std::string("PluginManager/CommonCanvas/ParentalGate/Box/Keys/Key") + digits[i])));
        h.Step(2);
    }
    bool closed = h.RunUntil([] { return !ParentalGateShown(); }, 3);
    h.Advance(1);  // the granted action follows the slide-out
    return closed;
}

// Shown means active and at rest at height 0. A gate still sliding counts as not shown, which is
// why AnswerParentalGate waits another second after this turns false.
bool ParentalGateShown() {
    Scene* persistent = SceneManager::PersistentScene();
    SceneObject* gate =
        persistent ? persistent->FindPath("PluginManager/" + std::string(Panels::Gate)) : nullptr;
    auto* rt = gate ? dynamic_cast<RectTransform*>(gate->GetTransform()) : nullptr;
    return rt && gate->ActiveInHierarchy() && std::fabs(rt->AnchoredPosition().y) < 0.1f;
}

// The gate must already be open. 1990 taps Key1, Key9, Key9 and Key0, with two frames after each.
void FrameworkApp::EnterYear(int year) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", year);
    for (int i = 0; i < 4; ++i) Tap(std::string("CommonCanvas/ParentalGate/Box/Keys/Key") + digits[i]);
}

bool FrameworkApp::Settle(float seconds) {
    // Quiet for two frames in a row: what waits for an animation to end starts in the next one.
    int quiet = 0;
    return h.RunUntil(
        [this, &quiet] {
            CommonCanvasHandler* c = CommonCanvasHandler::Instance();
            // A busy frame sets the count back to 0, so two quiet frames with a busy one between
            // them do not end the wait.
            quiet = (!c || !c->IsAnimating()) && !IsBlocked() ? quiet + 1 : 0;
            return quiet >= 2;
        },
        seconds);
}

bool FrameworkApp::IsBlocked() const {
    return pm() && pm()->IsTouchEnabled();
}

// The same resting test as for the gate, but on the panel's own active flag: a hidden parent goes
// unnoticed here.
bool FrameworkApp::IsShown(const std::string& panelPath) const {
    SceneObject* o = Find(panelPath);
    auto* rt = o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
    return rt && o->ActiveSelf() && std::fabs(rt->AnchoredPosition().y) < 0.1f;
}
