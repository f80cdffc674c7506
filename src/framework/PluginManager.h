#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/AssetLabelMap.h"
#include "framework/AudioPairs.h"
#include "framework/GameScenes.h"
#include "framework/LabelAssetHandler.h"
#include "framework/LoadingTransitionType.h"
#include "framework/SceneHandler.h"
#include "framework/TouchClaimKind.h"
#include "platform/core/Component.h"

class AudioHandler;
class SettingsHandler;
class TouchBlockHandler;
class PopUpDialogHandler;
class RateUsDialogHandler;
class ParentalGateHandler;
class InAppReview;

// The one persistent service facade of the start-up scene. It configures the application once,
// survives every scene load, and forwards each framework service to the handler that owns it.
// Other code reaches the handlers through the public fields as well.
class PluginManager : public Component {
public:
    static PluginManager* Instance() { return _instance.Get(); }

    // Configured: the clip for each shared interface sound.
    std::vector<AudioPairs> commonSounds;
    // Label -> asset type, in this order; handed to the asset loader.
    AssetLabelMap _assetLabelsAndTypes = AssetLabels::FacadeOrder();
    bool showLog = true;
    // Configured: the maker's site (for the legal pages) and the support address.
    std::string legalSiteUrl = "https://toyphone.example";
    std::string supportEmail;

    // Found on the facade's own object on its first frame.
    Ref<AudioHandler> _audioHandler;
    Ref<SceneHandler> _sceneHandler;
    Ref<SettingsHandler> _settingsHandler;
    Ref<TouchBlockHandler> _touchBlockHandler;
    Ref<PopUpDialogHandler> _popUpDialogHandler;
    Ref<RateUsDialogHandler> _rateUsDialogHandler;
    Ref<ParentalGateHandler> _parentalGateHandler;
    std::unique_ptr<LabelAssetHandler> _labelAssetHandler;
    Ref<InAppReview> _inAppReview;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The in-scene loading overlay.
    void ShowLoadingTransition(LoadingTransitionType loadingTransitionType);
    void StopLoadingTransition(std::function<void()> endCallback);

    // Music and sounds.
    void PlayBgMusic();
    void PauseBgMusic();
    void ResumeBgMusic();
    void ChangeBgMusic(AudioClipPtr bgAudioClip);
    void ChangeBgmVolume(float value);
    // The first configured pair with that name; nothing without one.
    void PlaySound(CommonSound soundName);
    void PlaySound(AudioClipPtr soundAudioClip);
    void StopSound();
    void PlaySoundWithVariation(AudioClipPtr clip);
    void ChangeSfxVolume(float value);

    // Assets by a short name their location contains (empty handle on failure).
    template <class T>
    AssetHandle<T> LoadAsset(const std::string& assetName) {
        if (!_labelAssetHandler) return NoLoader<T>();
        return _labelAssetHandler->Load<T>(assetName);
    }
    template <class T>
    AssetHandle<T> LoadAssets(const std::vector<std::string>& assetNames) {
        if (!_labelAssetHandler) return NoLoader<T>();
        return _labelAssetHandler->Load<T>(assetNames);
    }

    // Scenes.
    void SetIsShowAd(bool val);
    void SwitchScene(GameScenes scenes);
    void SwitchSceneWithoutLoadingScreen(GameScenes scene);
    // `showLoading` is accepted and ignored.
    void SwitchSceneAndWait(GameScenes scenes, bool showLoading = true);
    std::shared_ptr<SceneHandler::SceneEvent> RevealScene();

    // Panels.
    void ShowParentalGate(std::function<void()> onAccessGranted);
    void ShowSettings();
    void HideSettings();
    void ShowPopUpWithNoButton(const std::string& title, const std::string& message);
    void ShowPopUpWithSingleButton(const std::string& title, const std::string& message,
                                   const std::string& btnLabel, std::function<void()> onBtnClick);
    void ShowPopUpWithDoubleButton(const std::string& title, const std::string& message,
                                   const std::string& positivebtnLabel,
                                   std::function<void()> onPositiveBtnClick,
                                   const std::string& negativebtnLabel,
                                   std::function<void()> onNegativeBtnClick);
    void HidePopUpDialog();
    void ShowInternalIssuePopUp();

    // Touches. Without an owner the block is the facade's own claim; with one it is the owner's,
    // which nobody else can lift and which goes with the owner.
    void BlockTouch(bool value);
    void BlockTouch(Component* owner, bool value, TouchClaimKind kind, float movingSeconds = 0);
    // True while touches are blocked.
    bool IsTouchEnabled() const;

    // Rating and links out of the app; every link out waits for a passing parental gate.
    void OpenNativeRateUs();
    void OpenRateUsInStore();
    void ShowRateUsDialog();
    void OpenRateUsDialog();
    // The gate is shown whatever `showParentalGate` says: a link out never skips it.
    void OpenPrivacyPolicy(bool showParentalGate, bool playButtonClickSound);
    void OpenTermsOfService(bool showParentalGate, bool playButtonClickSound);
    static std::string StoreUrl();
    std::string PrivacyPolicyUrl() const { return legalSiteUrl + "/privacypolicy.php"; }
    std::string TermsOfServiceUrl() const { return legalSiteUrl + "/terms_of_service.php"; }
    // Opens `url` once an adult has passed the gate; without a gate it stays closed.
    static void OpenUrlBehindGate(const std::string& url);

    // What the back key does on the current screen when no framework panel is up; an action
    // with an owner is dropped with it (a screen that unloads takes its back action along).
    void SetBackButtonAction(std::function<void()> onBackButtonPressed);
    void SetBackButtonAction(Component* owner, std::function<void()> onBackButtonPressed);
    void RemoveBackButtonAction();
    // Only the owner's own action is removed.
    void RemoveBackButtonAction(Component* owner);
    // The back key, once per press: nothing under a cover; else the top framework panel (gate,
    // dialog, settings, rate-us) closes as its own close control would; else the screen's action.
    void OnBackKey();
    // No texts are looked up: the default comes back unchanged.
    std::string GetLocalizedText(const std::string& key, const std::string& defaultValue) const;

    // The desktop build stands in for the phone, whose back key is Escape. Off means a platform
    // without a back key (the key is then ignored).
    static inline bool platformHasBackKey = true;

    static void Reflect(ClassBuilder<PluginManager>& t);

private:
    template <class T>
    static AssetHandle<T> NoLoader() {
        NoLabel(AssetTypeOf<T>::value);
        return {};
    }
    static void NoLabel(AssetType type);
    void OpenLegalPage(const std::string& url, bool playButtonClickSound);

    static inline Ref<PluginManager> _instance;
    bool CloseTopPanel();

    std::function<void()> _onBackButtonPressed;
    Ref<Component> _backOwner;
    bool _backOwned = false;
    bool _isDuplicate = false;
};
