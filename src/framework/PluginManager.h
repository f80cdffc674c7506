#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/AudioPairs.h"
#include "platform/core/Component.h"

// The one persistent service facade of the start-up scene. It configures the application once,
// survives every scene load, and forwards each framework service to the handler that owns it.
class PluginManager : public Component {
public:
    static PluginManager* Instance() { return _instance.Get(); }

    // Configured: the clip for each shared interface sound.
    std::vector<AudioPairs> commonSounds;
    // Label -> asset type, in this order; handed to the asset loader.
    std::vector<std::pair<std::string, std::string>> _assetLabelsAndTypes = {
        {"Audios", "AudioClip"}, {"Sprites", "Sprite"}, {"SpriteAtlas", "SpriteAtlas"},
        {"Json", "TextAsset"}, {"GamePrefabs", "GameObject"}};
    bool showLog = true;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void SetBackButtonAction(std::function<void()> onBackButtonPressed);
    void RemoveBackButtonAction();
    // No texts are looked up: the default comes back unchanged.
    std::string GetLocalizedText(const std::string& key, const std::string& defaultValue) const;

    // The desktop build stands in for the phone, whose back key is Escape. Off means a platform
    // without a back key (the key is then ignored).
    static inline bool platformHasBackKey = true;

    static void Reflect(ClassBuilder<PluginManager>& t);

private:
    static inline Ref<PluginManager> _instance;
    std::function<void()> _onBackButtonPressed;
    bool _isDuplicate = false;
};
