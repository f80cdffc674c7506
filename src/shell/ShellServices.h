#pragma once
#include <functional>
#include <string>

#include "framework/AssetLabelMap.h"
#include "framework/CommonSound.h"
#include "framework/GameScenes.h"
#include "framework/PluginManager.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

// The framework services the shell screens call, in one place: the facade's operations
// (scene switches and reveals, sounds and music, asset loads by name, touch blocking, the
// parental gate, settings, rate-us) and the optional services that "may not exist" (the
// activity sound player, the incoming-call service, the ad front).
//
// Each call goes to the facade's handler; the rules (one switch at a time, touches blocked under
// a cover, the gate in front of every link out) live there and only there. Without the framework
// a call does nothing and logs which handler it missed; questions get the quiet answer (not
// switching, no music).
class ShellServices {
public:
    static void Reset();
    static void PlaySound(CommonSound sound);
    static void PlaySound(const AudioClipPtr& clip);
    static void PlayBgMusic();
    static void PauseBgMusic();
    static void ResumeBgMusic();
    static void ChangeBgMusic(const AudioClipPtr& clip);
    static bool IsBgMusicPlaying();

    // One asset of type T whose location contains `assetName`; an empty handle (and a log line)
    // when nothing matches.
    template <class T>
    static AssetHandle<T> LoadAsset(const std::string& assetName) {
        if (PluginManager* pm = PluginManager::Instance(); pm && pm->_labelAssetHandler)
            return pm->LoadAsset<T>(assetName);
        LogSink::Error("ShellServices: no framework to load \"" + assetName + "\"");
        return {};
    }

    // The resource-location cache, by label in the order "GamePrefabs", "Sprites", "SpriteAtlas",
    // "Json", "Audios".
    static void InitAssetAddresses();

    // With the transition; the new scene is revealed at once (SwitchScene) or stays covered with
    // touches blocked until it calls RevealScene (SwitchSceneAndWait).
    static void SwitchScene(GameScenes scene);
    static void SwitchSceneAndWait(GameScenes scene);
    // The splash's hand-over: straight to the scene, no overlay.
    static void LoadSceneDirectly(GameScenes scene);
    static bool IsSwitching();
    // Uncovers the current scene; `onEnd` runs once touches are unblocked.
    static void RevealScene(std::function<void()> onEnd);
    static void SetIsShowAd(bool value);
    static bool IsShowAd();

    static void BlockTouch(bool value);
    // The owner's own claim on the blocker: only it lifts it, and it goes with the owner.
    static void BlockTouch(Component* owner, bool value, TouchClaimKind kind, float movingSeconds = 0);
    // What the back key does on the owner's screen (dropped with the owner).
    static void SetBackButtonAction(Component* owner, std::function<void()> action);
    static void RemoveBackButtonAction(Component* owner);
    // True while touches are blocked (the facade's IsTouchEnabled).
    static bool IsTouchBlocked();

    static void ShowParentalGate(std::function<void()> onAccessGranted);
    static void ShowSettings();
    static void OpenNativeRateUs();
    static void OpenRateUsDialog();

    // The activity sound player (SoundManager), when one exists.
    static void PlayActivitySound(const AudioClipPtr& clip);
    static void PauseActivityMusic();
    // The incoming-call service, when one exists. It lives with the phone and hands its two
    // operations in here while it is alive.
    static void ResetIncomingCallTimer();
    static void SetDoReceiveCall(bool value);
    struct IncomingCalls {
        std::function<void()> reset;
        std::function<void(bool)> setDoReceiveCall;
    };
    static inline IncomingCalls incomingCalls;
    // The ad front, when one exists.
    static void ShowBannerAd();
    static void HideBannerAd();

    // Hears every call by name ("OpenNativeRateUs", "SetDoReceiveCall false", "HideBannerAd",
    // ...), for the calls that have no platform counterpart yet and for tests.
    static inline std::function<void(const std::string& call)> record;
};
