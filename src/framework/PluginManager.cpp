/*
 * Gives the app one object through which game code reaches music, scenes, panels, touch blocking,
 * rating and links out. Awake claims the single instance and configures the application, then
 * Start looks up the handlers on the same object, and after that a call mostly passes straight to
 * its handler. The file keeps little state of its own: the instance, the handler references and
 * the back-key action with its owner. Two paths hold real decisions: the back key, which goes from
 * touch cover to top panel to screen action, and links out, which pass through the parental gate.
 */
#include "framework/PluginManager.h"

#include "framework/AudioHandler.h"
#include "framework/CommonCanvasHandler.h"
#include "framework/EmailHandler.h"
#include "framework/InAppReview.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/Log.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PopUpDialogHandler.h"
#include "framework/RateUsDialogHandler.h"
#include "framework/SettingsHandler.h"
#include "framework/TouchBlockHandler.h"
#include "platform/app/Application.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/UrlOpener.h"

// Each string is the name under which the member is registered, so renaming a member in C++ while
// keeping its string leaves lookups by name intact. The methods listed here take no arguments; the
// ones that need a clip, a scene or a callback are reached from code only.
void PluginManager::Reflect(ClassBuilder<PluginManager>& t) {
    t.Field("commonSounds", &PluginManager::commonSounds)
        .Field("showLog", &PluginManager::showLog)
        .Field("legalSiteUrl", &PluginManager::legalSiteUrl)
        .Field("supportEmail", &PluginManager::supportEmail)
        .Method("PlayBgMusic", &PluginManager::PlayBgMusic)
        .Method("PauseBgMusic", &PluginManager::PauseBgMusic)
        .Method("ResumeBgMusic", &PluginManager::ResumeBgMusic)
        .Method("StopSound", &PluginManager::StopSound)
        .Method("ShowSettings", &PluginManager::ShowSettings)
        .Method("HideSettings", &PluginManager::HideSettings)
        .Method("HidePopUpDialog", &PluginManager::HidePopUpDialog)
        .Method("OpenNativeRateUs", &PluginManager::OpenNativeRateUs)
        .Method("OpenRateUsInStore", &PluginManager::OpenRateUsInStore)
        .Method("OpenRateUsDialog", &PluginManager::OpenRateUsDialog);
}

void PluginManager::Awake() {
    // A second start-up object never replaces the first: it goes, with everything on it, before
    // any of its other components wake.
    if (_instance) {
        // Remembered for OnDestroy, which must not clear the instance when this extra object goes.
        _isDuplicate = true;
        Destroy(Owner());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(Owner());
    // An empty configured address leaves the value that EmailHandler already has.
    if (!supportEmail.empty()) EmailHandler::supportAddress = supportEmail;

    Application::SetBackgroundLoadingPriority(Application::LoadingPriority::High);
    Time::SetTargetFrameRate(300);
    Input::SetMultiTouchEnabled(false);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    // This text is fixed and not read back from the settings, so a change to one of the calls
    // above has to be made here as well.
    Log::Print(
        "App configuration\nBackground thread priority: HIGH\nTarget frame rate: MAX\nMultitouch enabled: "
        "FALSE\nSleep mode: NEVER SLEEP");
}

// The handlers are looked up here and not in Awake, so until Start has run the references are
// null: forwarded calls do nothing, links out stay closed, and LoadAsset returns an empty handle
// after logging the missing label.
void PluginManager::Start() {
    SceneObject* o = Owner();
    _sceneHandler = o->GetComponent<SceneHandler>();
    _audioHandler = o->GetComponent<AudioHandler>();
    _settingsHandler = o->GetComponent<SettingsHandler>();
    _touchBlockHandler = o->GetComponent<TouchBlockHandler>();
    _popUpDialogHandler = o->GetComponent<PopUpDialogHandler>();
    _rateUsDialogHandler = o->GetComponent<RateUsDialogHandler>();
    _parentalGateHandler = o->GetComponent<ParentalGateHandler>();
    _inAppReview = o->GetComponent<InAppReview>();
    _labelAssetHandler = std::make_unique<LabelAssetHandler>(_assetLabelsAndTypes);
}

void PluginManager::Update() {
    // Pressed, not held: a long press is one press, and a switch it starts runs once.
    if (platformHasBackKey && Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
}

// Finds which handler owns the top panel by comparing panel objects, then closes it through that
// handler and not through the canvas, so the handler's own closing steps run. Returns false only
// when there is no canvas or no shown panel.
bool PluginManager::CloseTopPanel() {
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    SceneObject* top = canvas ? canvas->TopShownPanel() : nullptr;
    if (!top) return false;
    if (_parentalGateHandler && _parentalGateHandler->parentalGate == top)
        _parentalGateHandler->HideParentalGate();
    else if (_settingsHandler && _settingsHandler->settings == top)
        _settingsHandler->HideSettings();
    else if (_popUpDialogHandler && _popUpDialogHandler->popUpDailog == top)
        _popUpDialogHandler->HidePopUpDialog();
    else if (_rateUsDialogHandler && _rateUsDialogHandler->rateUsDialog == top)
        _rateUsDialogHandler->CloseRateUsDialog();
    else
        LogSink::Warning("back key: the panel '" + top->Name() + "' has no close of its own");
    // Also true for a panel that no handler here owns: it stays up, but the press counts as used
    // and does not reach the screen's action underneath.
    return true;
}

void PluginManager::OnBackKey() {
    // Under a cover the screen's own back control cannot be pressed either.
    if (IsTouchEnabled()) return;
    // One press does one thing: closing a panel ends here, and the screen's action needs a further
    // press.
    if (CloseTopPanel()) return;
    // The owner reference turns null once its component is destroyed. The flag tells that case
    // from an action set without an owner, whose reference is null from the start and which must
    // stay.
    if (_backOwned && !_backOwner) _onBackButtonPressed = nullptr;
    if (_onBackButtonPressed) {
        auto action = _onBackButtonPressed;  // it may replace itself
        action();
    }
}

void PluginManager::OnDestroy() {
    // Only the registered instance clears the reference, so a later start-up object can take the
    // place, while the end of a duplicate leaves the first one reachable.
    if (!_isDuplicate && _instance.Get() == this) _instance = nullptr;
}

void PluginManager::NoLabel(AssetType type) {
    Log::PrintError(std::string("No label found: ") + AssetTypeName(type));
}

// The facade forwards without checking for its handlers, as content always carries them all; a
// missing one makes the call do nothing rather than crash.
void PluginManager::ShowLoadingTransition(LoadingTransitionType loadingTransitionType) {
    if (LoadingSceneHandler* l = LoadingSceneHandler::Instance()) l->StartLoading(loadingTransitionType);
}

void PluginManager::StopLoadingTransition(std::function<void()> endCallback) {
    if (LoadingSceneHandler* l = LoadingSceneHandler::Instance()) l->StopLoading(std::move(endCallback));
}

void PluginManager::PlayBgMusic() {
    if (_audioHandler) _audioHandler->PlayBgMusic();
}
void PluginManager::PauseBgMusic() {
    if (_audioHandler) _audioHandler->PauseBgMusic();
}
void PluginManager::ResumeBgMusic() {
    if (_audioHandler) _audioHandler->ResumeBgMusic();
}
void PluginManager::ChangeBgMusic(AudioClipPtr bgAudioClip) {
    if (_audioHandler) _audioHandler->ChangeBgMusic(std::move(bgAudioClip));
}
void PluginManager::ChangeBgmVolume(float value) {
    if (_audioHandler) _audioHandler->ChangeBgmVolume(value);
}
// Scans the list in order and passes the clip to the overload below, so a second pair with the
// same name is never reached.
void PluginManager::PlaySound(CommonSound soundName) {
    for (const AudioPairs& pair : commonSounds)
        if (pair.name == soundName) return PlaySound(pair.audioClip);
}
void PluginManager::PlaySound(AudioClipPtr soundAudioClip) {
    if (_audioHandler) _audioHandler->PlaySound(std::move(soundAudioClip));
}
void PluginManager::StopSound() {
    if (_audioHandler) _audioHandler->StopSound();
}
void PluginManager::PlaySoundWithVariation(AudioClipPtr clip) {
    if (_audioHandler) _audioHandler->PlaySoundWithVariation(std::move(clip));
}
void PluginManager::ChangeSfxVolume(float value) {
    if (_audioHandler) _audioHandler->ChangeSfxVolume(value);
}

void PluginManager::SetIsShowAd(bool val) {
    if (_sceneHandler) _sceneHandler->SetIsShowAd(val);
}
// The enum value itself is passed on as the scene number, so reordering GameScenes changes which
// number the scene handler receives.
void PluginManager::SwitchScene(GameScenes scenes) {
    if (_sceneHandler) _sceneHandler->SwitchScene(static_cast<int>(scenes));
}
void PluginManager::SwitchSceneWithoutLoadingScreen(GameScenes scene) {
    if (_sceneHandler) _sceneHandler->SwitchSceneWithoutLoadingScreen(static_cast<int>(scene));
}
void PluginManager::SwitchSceneAndWait(GameScenes scenes, bool) {
    if (_sceneHandler) _sceneHandler->SwitchSceneAndWait(static_cast<int>(scenes));
}
// Without a scene handler the caller gets a new event of its own and not a null pointer, so code
// that uses the result straight away does not crash.
std::shared_ptr<SceneHandler::SceneEvent> PluginManager::RevealScene() {
    if (_sceneHandler) return _sceneHandler->RevealScene();
    return std::make_shared<SceneHandler::SceneEvent>();
}

// Without a gate handler the callback is dropped and never run: a missing gate means no access.
void PluginManager::ShowParentalGate(std::function<void()> onAccessGranted) {
    if (_parentalGateHandler) _parentalGateHandler->ShowParentalGate(std::move(onAccessGranted));
}
void PluginManager::ShowSettings() {
    if (_settingsHandler) _settingsHandler->ShowSettings();
}
void PluginManager::HideSettings() {
    if (_settingsHandler) _settingsHandler->HideSettings();
}
void PluginManager::ShowPopUpWithNoButton(const std::string& title, const std::string& message) {
    if (_popUpDialogHandler) _popUpDialogHandler->ShowPopUpWithNoButton(title, message);
}
void PluginManager::ShowPopUpWithSingleButton(const std::string& title, const std::string& message,
                                              const std::string& btnLabel, std::function<void()> onBtnClick) {
    if (_popUpDialogHandler)
        _popUpDialogHandler->ShowPopUpWithSingleButton(title, message, btnLabel, std::move(onBtnClick));
}
void PluginManager::ShowPopUpWithDoubleButton(const std::string& title, const std::string& message,
                                              const std::string& positivebtnLabel,
                                              std::function<void()> onPositiveBtnClick,
                                              const std::string& negativebtnLabel,
                                              std::function<void()> onNegativeBtnClick) {
    if (_popUpDialogHandler)
        _popUpDialogHandler->ShowPopUpWithDoubleButton(title, message, positivebtnLabel,
                                                       std::move(onPositiveBtnClick), negativebtnLabel,
                                                       std::move(onNegativeBtnClick));
}
void PluginManager::HidePopUpDialog() {
    if (_popUpDialogHandler) _popUpDialogHandler->HidePopUpDialog();
}
// The button's action is empty because the press itself already hides the dialog.
void PluginManager::ShowInternalIssuePopUp() {
    ShowPopUpWithSingleButton("Error", "Oops! An internal error has occurred. Please try again.", "OK",
                              [] {});
}

void PluginManager::BlockTouch(bool value) {
    if (_touchBlockHandler) _touchBlockHandler->BlockTouch(value);
}
// The kind and the duration matter only when claiming. A release passes just the owner, so it has
// to be the same component that made the claim.
void PluginManager::BlockTouch(Component* owner, bool value, TouchClaimKind kind, float movingSeconds) {
    if (!_touchBlockHandler) return;
    if (value)
        _touchBlockHandler->Claim(owner, kind, nullptr, movingSeconds);
    else
        _touchBlockHandler->Release(owner);
}
// Without a touch handler the answer is false, which OnBackKey reads as no cover and carries on.
bool PluginManager::IsTouchEnabled() const {
    return _touchBlockHandler && _touchBlockHandler->IsTouchEnabled();
}

void PluginManager::OpenNativeRateUs() {
    if (_inAppReview) _inAppReview->ShowReview();
}
std::string PluginManager::StoreUrl() {
    return "market://details?id=" + DeviceInfo::App().identifier;
}
void PluginManager::OpenRateUsInStore() {
    OpenUrlBehindGate(StoreUrl());
}
void PluginManager::ShowRateUsDialog() {
    if (_rateUsDialogHandler) _rateUsDialogHandler->OpenRateUsDialog();
}
// Same as ShowRateUsDialog; this is the name that Reflect registers.
void PluginManager::OpenRateUsDialog() {
    ShowRateUsDialog();
}

void PluginManager::OpenUrlBehindGate(const std::string& url) {
    // The method is static, so it goes through the instance. It checks the gate itself and does
    // not rely on ShowParentalGate, which would drop the request without a log entry.
    PluginManager* pm = Instance();
    if (!pm || !pm->_parentalGateHandler) {
        LogSink::Error("no parental gate: " + url + " stays closed");
        return;
    }
    // The URL is captured by value because the callback runs long after this call has returned,
    // when the caller's string may be gone.
    pm->_parentalGateHandler->ShowParentalGate([url] { UrlOpener::Open(url); });
}

// The click sounds at once, before the gate appears, and so is heard even if the gate is never
// passed.
void PluginManager::OpenLegalPage(const std::string& url, bool playButtonClickSound) {
    if (playButtonClickSound) PlaySound(CommonSound::ButtonClick);
    OpenUrlBehindGate(url);
}
void PluginManager::OpenPrivacyPolicy(bool, bool playButtonClickSound) {
    OpenLegalPage(PrivacyPolicyUrl(), playButtonClickSound);
}
void PluginManager::OpenTermsOfService(bool, bool playButtonClickSound) {
    OpenLegalPage(TermsOfServiceUrl(), playButtonClickSound);
}

// Clearing the owner fields matters: if the previous owner stayed recorded, its destruction would
// later make OnBackKey drop this new action.
void PluginManager::SetBackButtonAction(std::function<void()> onBackButtonPressed) {
    _onBackButtonPressed = std::move(onBackButtonPressed);
    _backOwner = nullptr;
    _backOwned = false;
}

// A null owner makes this the same as the overload without one: the action then stays until it is
// replaced or removed.
void PluginManager::SetBackButtonAction(Component* owner, std::function<void()> onBackButtonPressed) {
    _onBackButtonPressed = std::move(onBackButtonPressed);
    _backOwner = owner;
    _backOwned = owner != nullptr;
}

void PluginManager::RemoveBackButtonAction() {
    _onBackButtonPressed = nullptr;
    _backOwner = nullptr;
    _backOwned = false;
}

// Lets a screen clean up late without harm. If screen A sets an action, screen B sets its own and
// A then asks for removal, the owner is B and nothing changes. The flag is checked first because
// an action without an owner has a null reference, which a null argument would otherwise match.
void PluginManager::RemoveBackButtonAction(Component* owner) {
    if (_backOwned && _backOwner.Get() == owner) RemoveBackButtonAction();
}

std::string PluginManager::GetLocalizedText(const std::string&, const std::string& defaultValue) const {
    return defaultValue;
}
