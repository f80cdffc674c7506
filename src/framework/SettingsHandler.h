#pragma once
#include "platform/core/Component.h"

class Toggle;
class UIText;

// The settings panel: music and sounds switches, rate, support mail and the privacy policy.
// It opens only behind the parental gate; every link out of it passes the gate once more.
class SettingsHandler : public Component {
public:
    Ref<SceneObject> settings;  // has a child "CloseButton" with a button
    Ref<Toggle> musicToggleBtn;
    Ref<Toggle> soundsToggleBtn;
    Ref<UIText> versionText;

    void Start() override;

    void ShowSettings();
    void HideSettings();
    void OnMusicToggled(bool status);
    void OnSoundsToggled(bool status);
    void OpenRateUs();
    void OnClick_SupportMail();
    void OnClick_PrivacyPolicy();

    static void Reflect(ClassBuilder<SettingsHandler>& t);

private:
    void Refresh();
};
