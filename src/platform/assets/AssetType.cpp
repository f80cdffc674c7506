/*
 * Converts asset kinds to catalogue text and back. Reading compares against the very names that
 * writing returns, so a kind's spelling stands in one place, with one extra alias accepted on
 * reading.
 */
#include "platform/assets/AssetType.h"

const char* AssetTypeName(AssetType t) {
    switch (t) {
        case AssetType::AudioClip:
            return "AudioClip";
        case AssetType::Sprite:
            return "Sprite";
        case AssetType::SpriteAtlas:
            return "SpriteAtlas";
        case AssetType::TextAsset:
            return "TextAsset";
        case AssetType::GameObject:
            return "GameObject";
        case AssetType::Unknown:
            break;
    }
    return "Unknown";
}

AssetType AssetTypeFromName(const std::string& name) {
    // The content pipeline writes object templates under the name content authors know them by.
    if (name == "ObjectTemplate") return AssetType::GameObject;
    // A kind added to the enum must also be listed here, or its name reads back as Unknown.
    for (AssetType t : {AssetType::AudioClip, AssetType::Sprite, AssetType::SpriteAtlas, AssetType::TextAsset,
                        AssetType::GameObject})
        if (name == AssetTypeName(t)) return t;
    return AssetType::Unknown;
}
