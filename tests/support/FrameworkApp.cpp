#include "support/FrameworkApp.h"

#include <cmath>
#include <ctime>

#include "framework/CommonCanvasHandler.h"
#include "framework/PluginManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/RectTransform.h"

FrameworkApp::FrameworkApp(float frameTime, bool boot, bool splash) : h(frameTime), withSplash(splash) {
    h.DataDir();
    DeviceInfo::SetClock([] {
        std::tm t{};
        t.tm_year = Year - 1900;
        t.tm_mon = 5;
        t.tm_mday = 15;
        t.tm_hour = 12;
        return std::mktime(&t);
    });
    UrlOpener::SetRecorder([this](const std::string& url) { urls.push_back(url); });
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

void FrameworkApp::RevealFirstScene() {
    pm()->RevealScene();
    h.RunUntil([this] { return !IsBlocked(); }, 3);
}

PluginManager* FrameworkApp::pm() const {
    return PluginManager::Instance();
}

SceneObject* FrameworkApp::Find(const std::string& path) const {
    Scene* persistent = SceneManager::PersistentScene();
    return persistent ? persistent->FindPath("PluginManager/" + path) : nullptr;
}

Vector2 FrameworkApp::ScreenCentre(const std::string& path) const {
    SceneObject* o = Find(path);
    auto* rt = o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
    if (!rt) return {-1, -1};
    auto c = rt->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void FrameworkApp::Tap(const std::string& path) {
    finger.Tap(ScreenCentre(path));
    h.Step(2);
}

void FrameworkApp::EnterYear(int year) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", year);
    for (int i = 0; i < 4; ++i) Tap(std::string("CommonCanvas/ParentalGate/Box/Keys/Key") + digits[i]);
}

bool FrameworkApp::Settle(float seconds) {
    return h.RunUntil(
        [this] {
            CommonCanvasHandler* c = CommonCanvasHandler::Instance();
            return (!c || !c->IsAnimating()) && !IsBlocked();
        },
        seconds);
}

bool FrameworkApp::IsBlocked() const {
    return pm() && pm()->IsTouchEnabled();
}

bool FrameworkApp::IsShown(const std::string& panelPath) const {
    SceneObject* o = Find(panelPath);
    auto* rt = o ? dynamic_cast<RectTransform*>(o->GetTransform()) : nullptr;
    return rt && o->ActiveSelf() && std::fabs(rt->AnchoredPosition().y) < 0.1f;
}
