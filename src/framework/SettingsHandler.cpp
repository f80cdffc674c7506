/*
 * Ties the settings panel's toggles and buttons to the stored preferences, the volumes and the
 * flags in GameConstants. Start connects the listeners and hands the panel to the canvas handler;
 * ShowSettings loads the stored switches into the toggles before the panel appears. A toggle
 * change is stored, applied to the volume and to GameConstants, and then read back into both
 * toggles. Rating and the privacy policy go through PluginManager, support mail through
 * EmailHandler.
 */
#include "framework/SettingsHandler.h"

#include "framework/CommonCanvasHandler.h"
#include "framework/EmailHandler.h"
#include "framework/GameConstants.h"
#include "framework/PluginManager.h"
#include "framework/PreferencesHandler.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIText.h"

// The two toggle handlers are not listed, as Start connects them in code.
void SettingsHandler::Reflect(ClassBuilder<SettingsHandler>& t) {
    t.Field("settings", &SettingsHandler::settings)
        .Field("musicToggleBtn", &SettingsHandler::musicToggleBtn)
        .Field("soundsToggleBtn", &SettingsHandler::soundsToggleBtn)
        .Field("versionText", &SettingsHandler::versionText)
        .Method("ShowSettings", &SettingsHandler::ShowSettings)
        .Method("HideSettings", &SettingsHandler::HideSettings)
        .Method("OpenRateUs", &SettingsHandler::OpenRateUs)
        .Method("OnClick_SupportMail", &SettingsHandler::OnClick_SupportMail)
        .Method("OnClick_PrivacyPolicy", &SettingsHandler::OnClick_PrivacyPolicy);
}

void SettingsHandler::Start() {
    if (versionText) versionText->SetText("Version: " + DeviceInfo::App().version);
    if (musicToggleBtn)
        musicToggleBtn->onValueChanged.AddListener(this, [this](bool on) { OnMusicToggled(on); });
    if (soundsToggleBtn)
        soundsToggleBtn->onValueChanged.AddListener(this, [this](bool on) { OnSoundsToggled(on); });
    if (settings) {
        // Found by name: if the child is renamed or has no Button, the panel still works but
        // nothing is connected to close it, and no message is logged.
        if (SceneObject* close = settings->FindChild("CloseButton"))
            if (auto* button = close->GetComponent<Button>())
                button->onClick.AddListener(this, [this] { HideSettings(); });
        if (CommonCanvasHandler* c = CommonCanvasHandler::Instance()) c->InitPanel(settings.Get());
    }
}

// Both toggle handlers end by calling this, so a setter that notified could call back into them.
// On a first run it also stores both switches as on, through GetStatus.
void SettingsHandler::Refresh() {
    // The stored switches are what the toggles show; showing them is not a change to store again.
    if (soundsToggleBtn)
        soundsToggleBtn->SetIsOnWithoutNotify(PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus));
    if (musicToggleBtn)
        musicToggleBtn->SetIsOnWithoutNotify(PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus));
}

void SettingsHandler::ShowSettings() {
    Refresh();
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance())
        c->SetVisibility(PanelVisibility::Show, settings.Get());
    // Follows the request, not the animation: it is true as soon as the panel is asked to show,
    // and false again as soon as it is asked to hide.
    GameConstants::isSettingPanelOpen = true;
}

void SettingsHandler::HideSettings() {
    if (PluginManager* pm = PluginManager::Instance()) pm->PlaySound(CommonSound::ButtonClick);
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance())
        c->SetVisibility(PanelVisibility::Hide, settings.Get());
    GameConstants::isSettingPanelOpen = false;
}

void SettingsHandler::OnMusicToggled(bool status) {
    // Must come before Refresh, which reads the stored value. Turning music off stores 0,
    // GetStatus then returns false and the toggle stays off; with the old 1 still stored, Refresh
    // would flip it back on.
    PreferencesHandler::SetPrefValue(PrefsAttribute::MusicStatus, status);
    if (PluginManager* pm = PluginManager::Instance()) pm->ChangeBgmVolume(status ? 1.f : 0.f);
    LogSink::Info(std::string("Music Status : ") + (status ? "True" : "False"));
    GameConstants::SetMusicStatus(status);
    Refresh();
}

void SettingsHandler::OnSoundsToggled(bool status) {
    PreferencesHandler::SetPrefValue(PrefsAttribute::SoundsStatus, status);
    // Sets the volume through PluginManager; effects started later by SoundManager::PlaySound read
    // the stored switch instead.
    if (PluginManager* pm = PluginManager::Instance()) pm->ChangeSfxVolume(status ? 1.f : 0.f);
    LogSink::Info(std::string("Sound Status : ") + (status ? "True" : "False"));
    GameConstants::SetSoundStatus(status);
    Refresh();
}

void SettingsHandler::OpenRateUs() {
    if (PluginManager* pm = PluginManager::Instance()) pm->OpenRateUsInStore();
}

void SettingsHandler::OnClick_SupportMail() {
    EmailHandler::SendEmail("");
}

void SettingsHandler::OnClick_PrivacyPolicy() {
    if (PluginManager* pm = PluginManager::Instance()) pm->OpenPrivacyPolicy(true, true);
}
