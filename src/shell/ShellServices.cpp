#include "shell/ShellServices.h"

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
                     }),
                     true);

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

void Note(const std::string& call) {
    if (ShellServices::record) ShellServices::record(call);
}

void Switch(GameScenes scene, bool autoReveal, bool overlay) {
    if (gState.switching) {
        LogSink::Info("Plugin Manager: a scene switch is running; switch to " +
                      SceneManager::SceneName(static_cast<int>(scene)) + " ignored");
        return;
    }
    LogSink::Info("Plugin Manager: LoadScene Called (" + SceneManager::SceneName(static_cast<int>(scene)) +
                  ")");
    Note(std::string(autoReveal ? "SwitchScene "
                     : overlay  ? "SwitchSceneAndWait "
                                : "LoadScene ") +
         std::to_string(static_cast<int>(scene)));
    gState.switching = true;
    if (overlay) Input::SetTouchBlocked(true);
    auto op = SceneManager::LoadSceneAsync(static_cast<int>(scene));
    op->completed.AddListener([autoReveal, overlay] {
        LogSink::Info("Plugin Manager: Scene Loaded.");
        if (overlay && gState.showAd) {
            Note("ShowInterstitialAd");
            gState.showAd = false;
        }
        if (!overlay || autoReveal) ShellServices::RevealScene(nullptr);
    });
}
}  // namespace

void ShellServices::PlaySound(CommonSound sound) {
    PlaySound(CommonClip(sound));
}

void ShellServices::PlaySound(const AudioClipPtr& clip) {
    if (!clip) return;
    EnsureSources();
    gState.sfx->PlayOneShot(clip);
}

void ShellServices::PlayBgMusic() {
    EnsureSources();
    if (gState.music->Clip()) gState.music->Play();
}

void ShellServices::PauseBgMusic() {
    if (gState.music) gState.music->Pause();
}

void ShellServices::ChangeBgMusic(const AudioClipPtr& clip) {
    // A clip that never arrived leaves the app without menu music rather than silencing it twice.
    if (!clip) return;
    EnsureSources();
    gState.music->SetClip(clip);
    gState.music->Play();
}

bool ShellServices::IsBgMusicPlaying() {
    return gState.music && gState.music->IsPlaying();
}

void ShellServices::InitAssetAddresses() {
    Note("InitAssetAddresses");
    AssetCatalogue::Shared();
}

void ShellServices::SwitchScene(GameScenes scene) {
    Switch(scene, true, true);
}
void ShellServices::SwitchSceneAndWait(GameScenes scene) {
    Switch(scene, false, true);
}
void ShellServices::LoadSceneDirectly(GameScenes scene) {
    Note("LoadScene " + std::to_string(static_cast<int>(scene)));
    SceneManager::LoadScene(static_cast<int>(scene));
}
bool ShellServices::IsSwitching() {
    return gState.switching;
}

void ShellServices::RevealScene(std::function<void()> onEnd) {
    Note("RevealScene");
    MainThread::Post([onEnd = std::move(onEnd)] {
        gState.switching = false;
        Input::SetTouchBlocked(false);
        if (onEnd) onEnd();
    });
}

void ShellServices::SetIsShowAd(bool value) {
    gState.showAd = value;
}
bool ShellServices::IsShowAd() {
    return gState.showAd;
}

void ShellServices::BlockTouch(bool value) {
    Input::SetTouchBlocked(value);
}
bool ShellServices::IsTouchBlocked() {
    return Input::TouchBlocked();
}

void ShellServices::ShowParentalGate(std::function<void()> onAccessGranted) {
    if (parentalGate) return parentalGate(std::move(onAccessGranted));
    LogSink::Info("Plugin Manager: no parental gate to ask; nothing opened");
}

void ShellServices::ShowSettings() {
    Note("ShowSettings");
}
void ShellServices::OpenNativeRateUs() {
    Note("OpenNativeRateUs");
}
void ShellServices::OpenRateUsDialog() {
    Note("OpenRateUsDialog");
}
void ShellServices::PlayActivitySound(const AudioClipPtr& clip) {
    PlaySound(clip);
}
void ShellServices::PauseActivityMusic() {
    Note("PauseActivityMusic");
}
void ShellServices::ResetIncomingCallTimer() {
    Note("ResetIncomingCallTimer");
}
void ShellServices::SetDoReceiveCall(bool value) {
    Note(value ? "SetDoReceiveCall true" : "SetDoReceiveCall false");
}
void ShellServices::ShowBannerAd() {
    Note("ShowBannerAd");
}
void ShellServices::HideBannerAd() {
    Note("HideBannerAd");
}
