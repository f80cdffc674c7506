/*
 * Forwards static calls from the shell screens to the framework's facade, the activity sound
 * player and optional hooks. Most actions first tell the recorder their name and then look for the
 * handler they need, so a call is heard even when nothing can carry it out. Actions that need a
 * handler go through With, which logs a missing one, while questions read the facade directly and
 * stay silent. The shared state is two static members, the recorder and the incoming-call
 * functions, and Reset clears both.
 */
#include "shell/ShellServices.h"

#include "framework/AdFrontHook.h"
#include "framework/AssetAddressHelper.h"
#include "framework/AudioHandler.h"
#include "framework/InAppReview.h"
#include "framework/ParentalGateHandler.h"
#include "framework/RateUsDialogHandler.h"
#include "framework/SceneHandler.h"
#include "framework/SettingsHandler.h"
#include "framework/SoundManager.h"
#include "framework/TouchBlockHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {
// The facade, when it has the handler `has` asks about; otherwise a log line naming the call, so
// a screen put together without the framework says what it missed instead of inventing a rule.
template <class F>
PluginManager* With(F has, const char* call) {
    // The facade is tested before the predicate runs, because `has` takes a reference and must not
    // be handed a null. A missing facade and a missing handler end in the same warning and the
    // same null result, so callers need a single check.
    PluginManager* pm = PluginManager::Instance();
    if (pm && has(*pm)) return pm;
    std::string line = "ShellServices: no framework handler for ";
    line.append(call).append("; nothing done");
    LogSink::Warning(line);
    return nullptr;
}
// The predicates for sound, scenes and touch blocking are kept in one helper each. `call` serves
// only the warning text.
PluginManager* Audio(const char* call) {
    return With([](PluginManager& pm) { return static_cast<bool>(pm._audioHandler); }, call);
}
PluginManager* Scenes(const char* call) {
    return With([](PluginManager& pm) { return static_cast<bool>(pm._sceneHandler); }, call);
}
PluginManager* Blocker(const char* call) {
    return With([](PluginManager& pm) { return static_cast<bool>(pm._touchBlockHandler); }, call);
}
// Questions rather than actions: without the framework the answer is the quiet one.
PluginManager* Facade() {
    // Unlike With, this may return a facade that lacks the handler in question, so each caller
    // tests the handler as well.
    return PluginManager::Instance();
}

// An empty std::function throws when called, so the recorder is tested first.
void Note(const std::string& call) {
    if (ShellServices::record) ShellServices::record(call);
}
}  // namespace

void ShellServices::PlaySound(CommonSound sound) {
    // The enum value indexes the name table directly, so the table must follow the enum's order,
    // starting at 0, and hold an entry for each sound passed here.
    Note(std::string("PlaySound ") + EnumNames<CommonSound>::names[static_cast<int>(sound)].first);
    if (PluginManager* pm = Audio("PlaySound")) pm->PlaySound(sound);
}

void ShellServices::PlaySound(const AudioClipPtr& clip) {
    // A missing clip is ignored without a warning. This overload does not report to the recorder,
    // unlike the one taking a CommonSound.
    if (!clip) return;
    if (PluginManager* pm = Audio("PlaySound")) pm->PlaySound(clip);
}

void ShellServices::PlayBgMusic() {
    Note("PlayBgMusic");
    if (PluginManager* pm = Audio("PlayBgMusic")) pm->PlayBgMusic();
}

void ShellServices::PauseBgMusic() {
    Note("PauseBgMusic");
    if (PluginManager* pm = Audio("PauseBgMusic")) pm->PauseBgMusic();
}

void ShellServices::ResumeBgMusic() {
    Note("ResumeBgMusic");
    if (PluginManager* pm = Audio("ResumeBgMusic")) pm->ResumeBgMusic();
}

void ShellServices::ChangeBgMusic(const AudioClipPtr& clip) {
    // A clip that never arrived leaves the app without menu music; nothing else changes.
    if (!clip) return;
    // This must stay after the null check, since it reads the clip's name. A missing clip is
    // therefore not recorded either.
    Note("ChangeBgMusic " + clip->Name());
    if (PluginManager* pm = Audio("ChangeBgMusic")) pm->ChangeBgMusic(clip);
}

bool ShellServices::IsBgMusicPlaying() {
    PluginManager* pm = Facade();
    // Each link may be absent: the facade, its audio handler or the music source. Any gap yields a
    // null source, and the answer is then false.
    AudioSource* s = pm && pm->_audioHandler ? pm->_audioHandler->MusicSource() : nullptr;
    return s && s->IsPlaying();
}

void ShellServices::InitAssetAddresses() {
    Note("InitAssetAddresses");
    // The label order comes from AssetLabels, and the call does not need the facade to exist.
    AssetAddressHelper::Init(AssetLabels::HelperOrder());
}

void ShellServices::SwitchScene(GameScenes scene) {
    // Scenes are recorded by number: a scene whose enum value is 2 is heard as "SwitchScene 2".
    Note("SwitchScene " + std::to_string(static_cast<int>(scene)));
    if (PluginManager* pm = Scenes("SwitchScene")) pm->SwitchScene(scene);
}

void ShellServices::SwitchSceneAndWait(GameScenes scene) {
    Note("SwitchSceneAndWait " + std::to_string(static_cast<int>(scene)));
    if (PluginManager* pm = Scenes("SwitchSceneAndWait")) pm->SwitchSceneAndWait(scene);
}

void ShellServices::LoadSceneDirectly(GameScenes scene) {
    // Recorded as "LoadScene", not under the method's own name, so a listener must match that
    // text. The facade is bypassed, which lets this work without a scene handler. The enum's value
    // goes straight to SceneManager, so GameScenes must agree with the numbers it loads by.
    Note("LoadScene " + std::to_string(static_cast<int>(scene)));
    SceneManager::LoadScene(static_cast<int>(scene));
}

bool ShellServices::IsSwitching() {
    PluginManager* pm = Facade();
    return pm && pm->_sceneHandler && pm->_sceneHandler->IsSwitching();
}

void ShellServices::RevealScene(std::function<void()> onEnd) {
    Note("RevealScene");
    // `onEnd` is attached to the event the facade returns, so it is dropped uncalled when there is
    // no scene handler or no event comes back. An empty callback is not attached.
    if (PluginManager* pm = Scenes("RevealScene"))
        if (auto event = pm->RevealScene(); event && onEnd) event->OnEnd.AddListener(std::move(onEnd));
}

void ShellServices::SetIsShowAd(bool value) {
    Note(value ? "SetIsShowAd true" : "SetIsShowAd false");
    if (PluginManager* pm = Scenes("SetIsShowAd")) pm->SetIsShowAd(value);
}

bool ShellServices::IsShowAd() {
    PluginManager* pm = Facade();
    // With no facade or no scene handler the answer is false.
    return pm && pm->_sceneHandler && pm->_sceneHandler->isShowAd;
}

void ShellServices::BlockTouch(bool value) {
    Note(value ? "BlockTouch true" : "BlockTouch false");
    if (PluginManager* pm = Blocker("BlockTouch")) pm->BlockTouch(value);
}

void ShellServices::BlockTouch(Component* owner, bool value, TouchClaimKind kind, float movingSeconds) {
    // The recorded text is the same as for the overload without an owner, so a listener cannot
    // tell the two apart.
    Note(value ? "BlockTouch true" : "BlockTouch false");
    if (PluginManager* pm = Blocker("BlockTouch")) pm->BlockTouch(owner, value, kind, movingSeconds);
}

void ShellServices::SetBackButtonAction(Component* owner, std::function<void()> action) {
    // Back-button calls need only the facade, not a particular handler. They are neither recorded
    // nor logged when it is missing.
    if (PluginManager* pm = PluginManager::Instance()) pm->SetBackButtonAction(owner, std::move(action));
}

void ShellServices::RemoveBackButtonAction(Component* owner) {
    if (PluginManager* pm = PluginManager::Instance()) pm->RemoveBackButtonAction(owner);
}

bool ShellServices::IsTouchBlocked() {
    PluginManager* pm = Facade();
    // Without a touch-block handler the question goes to the input layer, so a block set there
    // directly is still reported.
    return pm && pm->_touchBlockHandler ? pm->IsTouchEnabled() : Input::TouchBlocked();
}

void ShellServices::ShowParentalGate(std::function<void()> onAccessGranted) {
    Note("ShowParentalGate");
    // Without the framework's gate nothing that leaves the app opens.
    if (PluginManager* pm = With([](PluginManager& p) { return static_cast<bool>(p._parentalGateHandler); },
                                 "ShowParentalGate"))
        pm->ShowParentalGate(std::move(onAccessGranted));
}

void ShellServices::ShowSettings() {
    Note("ShowSettings");
    if (PluginManager* pm =
            With([](PluginManager& p) { return static_cast<bool>(p._settingsHandler); }, "ShowSettings"))
        pm->ShowSettings();
}

void ShellServices::OpenNativeRateUs() {
    Note("OpenNativeRateUs");
    if (PluginManager* pm =
            With([](PluginManager& p) { return static_cast<bool>(p._inAppReview); }, "OpenNativeRateUs"))
        pm->OpenNativeRateUs();
}

void ShellServices::OpenRateUsDialog() {
    Note("OpenRateUsDialog");
    if (PluginManager* pm = With([](PluginManager& p) { return static_cast<bool>(p._rateUsDialogHandler); },
                                 "OpenRateUsDialog"))
        pm->OpenRateUsDialog();
}

void ShellServices::PlayActivitySound(const AudioClipPtr& clip) {
    // Uses the activity sound player rather than the facade's audio handler. A missing player or
    // clip is skipped without a log line.
    if (SoundManager* sm = SoundManager::Instance(); sm && clip) sm->PlaySound(clip, false);
}

void ShellServices::PauseActivityMusic() {
    Note("PauseActivityMusic");
    if (SoundManager* sm = SoundManager::Instance()) sm->PauseBgMusic();
}

void ShellServices::ResetIncomingCallTimer() {
    Note("ResetIncomingCallTimer");
    // Both functions are empty until the service hands them in, and again after Reset, so each is
    // tested before its call.
    if (incomingCalls.reset) incomingCalls.reset();
}
void ShellServices::SetDoReceiveCall(bool value) {
    Note(value ? "SetDoReceiveCall true" : "SetDoReceiveCall false");
    if (incomingCalls.setDoReceiveCall) incomingCalls.setDoReceiveCall(value);
}

// The ad front is not part of this build yet; its calls are heard by the recorder only.
void ShellServices::ShowBannerAd() {
    Note("ShowBannerAd");
    // The recorder hears the request first, and the hook is called only if it has been set.
    if (AdFrontHook::ShowBannerAd) AdFrontHook::ShowBannerAd();
}
void ShellServices::HideBannerAd() {
    Note("HideBannerAd");
    if (AdFrontHook::HideBannerAd) AdFrontHook::HideBannerAd();
}

void ShellServices::Reset() {
    // Dropping the stored functions also releases whatever they captured. Until new ones are set,
    // calls are no longer recorded and incoming-call requests do nothing.
    record = nullptr;
    incomingCalls = {};
}
