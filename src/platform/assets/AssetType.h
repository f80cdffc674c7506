#pragma once
#include <string>

// The kinds of assets the catalogue knows, with the names the catalogue file uses.
enum class AssetType { AudioClip, Sprite, SpriteAtlas, TextAsset, GameObject, Unknown };

const char* AssetTypeName(AssetType t);
AssetType AssetTypeFromName(const std::string& name);

// Maps a C++ asset class to its kind; modules that define asset classes specialise it
// (render: Sprite, SpriteAtlas; audio: AudioClip).
template <class T>
struct AssetTypeOf;

class AudioClip;
template <>
struct AssetTypeOf<AudioClip> {
    static constexpr AssetType value = AssetType::AudioClip;
};

class Sprite;
template <>
struct AssetTypeOf<Sprite> {
    static constexpr AssetType value = AssetType::Sprite;
};
class SpriteAtlas;
template <>
struct AssetTypeOf<SpriteAtlas> {
    static constexpr AssetType value = AssetType::SpriteAtlas;
};
