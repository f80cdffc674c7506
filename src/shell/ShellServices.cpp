#include "shell/ShellServices.h"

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
struct StandIn {
    Ref<AudioSource> sfx, music;
    bool switching = false;
    bool showAd = false;
};
StandIn gState;

const bool kReset = (World::OnReset([] {
                         gState = StandIn{};
                         ShellServices::parentalGate = nullptr;
                         ShellServices::record = nullptr;
                         ShellServices::incomingCalls = {};
                     }),
                     true);

// The facade, when it has the handler `has` asks about.
template <class F>
PluginManager* With(F has) {
    PluginManager* pm = PluginManager::Instance();
    return pm && has(*pm) ? pm : nullptr;
}
PluginManager* Audio() {
    return With([](PluginManager& pm) { return static_cast<bool>(pm._audioHandler); });
}
PluginManager* Scenes() {
    return With([](PluginManager& pm) { return static_cast<bool>(pm._sceneHandler); });
}
PluginManager* Blocker() {
    return With([](PluginManager& pm) { return static_cast<bool>(pm._touchBlockHandler); });
}

void Note(const std::string& call) {
    if (ShellServices::record) ShellServices::record(call);
}

// The persistent object that carries the stand-in's sources, made on first use.
void EnsureSources() {
    if (gState.sfx && gState.music) return;
    SceneObject* o = SceneObject::Create("ShellServices");
    DontDestroyOnLoad(o);
    auto* sfx = o->AddComponent<AudioSource>();
    sfx->playOnAwake = false;
    auto* music = o->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->SetLoop(true);
    gState.sfx = sfx;
    gState.music = music;
}

AudioClipPtr CommonClip(CommonSound sound) {
    switch (sound) {
        case CommonSound::ButtonClick:
            return AudioClips::Get("audio/ui/button_click.wav");
        case CommonSound::Error:
            return AudioClips::Get("audio/ui/error.wav");
        case CommonSound::PencilPick:
            break;
    }
    return nullptr;
}

void StandInSwitch(GameScenes scene, bool autoReveal) {
    if (gState.switching) {
        LogSink::Info("Plugin Manager: a scene switch is running; switch to " +
                      SceneManager::SceneName(static_cast<int>(scene)) + " ignored");
        return;
    }
    LogSink::Info("Plugin Manager: LoadScene Called (" + SceneManager::SceneName(static_cast<int>(scene)) +
                  ")");
    gState.switching = true;
    Input::SetTouchBlocked(true);
    auto op = SceneManager::LoadSceneAsync(static_cast<int>(scene));
    op->completed.AddListener([autoReveal] {
        LogSink::Info("Plugin Manager: Scene Loaded.");
        if (gState.showAd) {
            Note("ShowInterstitialAd");
            gState.showAd = false;
        }
        if (autoReveal) ShellServices::RevealScene(nullptr);
    });
}
}  // namespace

void ShellServices::PlaySound(CommonSound sound) {
    Note(std::string("PlaySound ") + EnumNames<CommonSound>::names[static_cast<int>(sound)].first);
    if (PluginManager* pm = Audio()) return pm->PlaySound(sound);
    PlaySound(CommonClip(sound));
}

void ShellServices::PlaySound(const AudioClipPtr& clip) {
    if (!clip) return;
    if (PluginManager* pm = Audio()) return pm->PlaySound(clip);
    EnsureSources();
    gState.sfx->PlayOneShot(clip);
}

void ShellServices::PlayBgMusic() {
    Note("PlayBgMusic");
    if (PluginManager* pm = Audio()) return pm->PlayBgMusic();
    EnsureSources();
    if (gState.music->Clip()) gState.music->Play();
}

void ShellServices::PauseBgMusic() {
    Note("PauseBgMusic");
    if (PluginManager* pm = Audio()) return pm->PauseBgMusic();
    if (gState.music) gState.music->Pause();
}

void ShellServices::ResumeBgMusic() {
    Note("ResumeBgMusic");
    if (PluginManager* pm = Audio()) return pm->ResumeBgMusic();
    if (gState.music) gState.music->UnPause();
}

void ShellServices::ChangeBgMusic(const AudioClipPtr& clip) {
    // A clip that never arrived leaves the app without menu music; nothing else changes.
    if (!clip) return;
    Note("ChangeBgMusic " + clip->Name());
    if (PluginManager* pm = Audio()) return pm->ChangeBgMusic(clip);
    EnsureSources();
    gState.music->SetClip(clip);
    gState.music->Play();
}

bool ShellServices::IsBgMusicPlaying() {
    if (PluginManager* pm = Audio()) {
        AudioSource* s = pm->_audioHandler->MusicSource();
        return s && s->IsPlaying();
    }
    return gState.music && gState.music->IsPlaying();
}

void ShellServices::InitAssetAddresses() {
    Note("InitAssetAddresses");
    AssetAddressHelper::Init(AssetLabels::HelperOrder());
}

void ShellServices::SwitchScene(GameScenes scene) {
    Note("SwitchScene " + std::to_string(static_cast<int>(scene)));
    if (PluginManager* pm = Scenes()) return pm->SwitchScene(scene);
    StandInSwitch(scene, true);
}

void ShellServices::SwitchSceneAndWait(GameScenes scene) {
    Note("SwitchSceneAndWait " + std::to_string(static_cast<int>(scene)));
    if (PluginManager* pm = Scenes()) return pm->SwitchSceneAndWait(scene);
    StandInSwitch(scene, false);
}

void ShellServices::LoadSceneDirectly(GameScenes scene) {
    Note("LoadScene " + std::to_string(static_cast<int>(scene)));
    SceneManager::LoadScene(static_cast<int>(scene));
}

bool ShellServices::IsSwitching() {
    if (PluginManager* pm = Scenes()) return pm->_sceneHandler->IsSwitching();
    return gState.switching;
}

void ShellServices::RevealScene(std::function<void()> onEnd) {
    Note("RevealScene");
    if (PluginManager* pm = Scenes()) {
        if (auto event = pm->RevealScene(); event && onEnd) event->OnEnd.AddListener(std::move(onEnd));
        return;
    }
    MainThread::Post([onEnd = std::move(onEnd)] {
        gState.switching = false;
        Input::SetTouchBlocked(false);
        if (onEnd) onEnd();
    });
}

void ShellServices::SetIsShowAd(bool value) {
    Note(value ? "SetIsShowAd true" : "SetIsShowAd false");
    if (PluginManager* pm = Scenes()) return pm->SetIsShowAd(value);
    gState.showAd = value;
}

bool ShellServices::IsShowAd() {
    if (PluginManager* pm = Scenes()) return pm->_sceneHandler->isShowAd;
    return gState.showAd;
}

void ShellServices::BlockTouch(bool value) {
    Note(value ? "BlockTouch true" : "BlockTouch false");
    if (PluginManager* pm = Blocker()) return pm->BlockTouch(value);
    Input::SetTouchBlocked(value);
}

bool ShellServices::IsTouchBlocked() {
    if (PluginManager* pm = Blocker()) return pm->IsTouchEnabled();
    return Input::TouchBlocked();
}

void ShellServices::ShowParentalGate(std::function<void()> onAccessGranted) {
    Note("ShowParentalGate");
    if (PluginManager* pm = With([](PluginManager& p) { return static_cast<bool>(p._parentalGateHandler); }))
        return pm->ShowParentalGate(std::move(onAccessGranted));
    if (parentalGate) return parentalGate(std::move(onAccessGranted));
    LogSink::Info("Plugin Manager: no parental gate to ask; nothing opened");
}

void ShellServices::ShowSettings() {
    Note("ShowSettings");
    if (PluginManager* pm = With([](PluginManager& p) { return static_cast<bool>(p._settingsHandler); }))
        pm->ShowSettings();
}

void ShellServices::OpenNativeRateUs() {
    Note("OpenNativeRateUs");
    if (PluginManager* pm = With([](PluginManager& p) { return static_cast<bool>(p._inAppReview); }))
        pm->OpenNativeRateUs();
}

void ShellServices::OpenRateUsDialog() {
    Note("OpenRateUsDialog");
    if (PluginManager* pm = With([](PluginManager& p) { return static_cast<bool>(p._rateUsDialogHandler); }))
        pm->OpenRateUsDialog();
}

void ShellServices::PlayActivitySound(const AudioClipPtr& clip) {
    if (SoundManager* sm = SoundManager::Instance(); sm && clip) sm->PlaySound(clip, false);
}

void ShellServices::PauseActivityMusic() {
    Note("PauseActivityMusic");
    if (SoundManager* sm = SoundManager::Instance()) sm->PauseBgMusic();
}

void ShellServices::ResetIncomingCallTimer() {
    Note("ResetIncomingCallTimer");
    if (incomingCalls.reset) incomingCalls.reset();
}
void ShellServices::SetDoReceiveCall(bool value) {
    Note(value ? "SetDoReceiveCall true" : "SetDoReceiveCall false");
    if (incomingCalls.setDoReceiveCall) incomingCalls.setDoReceiveCall(value);
}

// The ad front is not part of this build yet; its calls are heard by the recorder only.
void ShellServices::ShowBannerAd() {
    Note("ShowBannerAd");
}
void ShellServices::HideBannerAd() {
    Note("HideBannerAd");
}
