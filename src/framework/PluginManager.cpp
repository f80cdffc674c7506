#include "framework/PluginManager.h"

#include "framework/Log.h"
#include "platform/app/Application.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

void PluginManager::Reflect(ClassBuilder<PluginManager>& t) {
    t.Field("showLog", &PluginManager::showLog);
}
REGISTER_COMPONENT(PluginManager)

void PluginManager::Awake() {
    // A second start-up object never replaces the first: it goes, with everything on it, before
    // any of its other components wake.
    if (_instance) {
        _isDuplicate = true;
        Destroy(Owner());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(Owner());

    Application::SetBackgroundLoadingPriority(Application::LoadingPriority::High);
    Time::SetTargetFrameRate(300);
    Input::SetMultiTouchEnabled(false);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Log::Print(
        "App configuration\nBackground thread priority: HIGH\nTarget frame rate: MAX\nMultitouch enabled: "
        "FALSE\nSleep mode: NEVER SLEEP");
}

void PluginManager::Start() {
    // The handlers of the framework are found here once they exist on this object.
}

void PluginManager::FixedUpdate() {
    // Held, not pressed: the action runs on every physics step while the key is down.
    if (platformHasBackKey && Input::GetKey(KeyCode::Escape) && _onBackButtonPressed) _onBackButtonPressed();
}

void PluginManager::OnDestroy() {
    if (!_isDuplicate && _instance.Get() == this) _instance = nullptr;
}

void PluginManager::SetBackButtonAction(std::function<void()> onBackButtonPressed) {
    _onBackButtonPressed = std::move(onBackButtonPressed);
}

void PluginManager::RemoveBackButtonAction() { _onBackButtonPressed = nullptr; }

std::string PluginManager::GetLocalizedText(const std::string&, const std::string& defaultValue) const {
    return defaultValue;
}
