/*
 * Holds a text file's name and contents, and ties TextAsset and Template to the asset kinds they
 * are loaded as.
 */
#pragma once
#include <string>

#include "platform/assets/AssetType.h"

// A text file delivered as content ("Category.json").
struct TextAsset {
    std::string name;
    std::string text;
};

template <>
struct AssetTypeOf<TextAsset> {
    static constexpr AssetType value = AssetType::TextAsset;
};

class Template;
template <>
struct AssetTypeOf<Template> {
    static constexpr AssetType value = AssetType::GameObject;
};
