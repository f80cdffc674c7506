#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetType.h"

// Label -> asset type, in the order the locations are asked for (one label at a time).
using AssetLabelMap = std::vector<std::pair<std::string, AssetType>>;

namespace AssetLabels {
// The facade's order.
inline AssetLabelMap FacadeOrder() {
    return {{"Audios", AssetType::AudioClip},
            {"Sprites", AssetType::Sprite},
            {"SpriteAtlas", AssetType::SpriteAtlas},
            {"Json", AssetType::TextAsset},
            {"GamePrefabs", AssetType::GameObject}};
}
// The order of the splash screen, AssetAddressInitHandler and AssetAddressHelper::Instance.
inline AssetLabelMap HelperOrder() {
    return {{"GamePrefabs", AssetType::GameObject},
            {"Sprites", AssetType::Sprite},
            {"SpriteAtlas", AssetType::SpriteAtlas},
            {"Json", AssetType::TextAsset},
            {"Audios", AssetType::AudioClip}};
}

// Whether a location answers a short asset name: an ordinal, case-sensitive substring match,
// except that a name ending in a digit ("Animal_1", a short name plus a number) must be the
// whole file name, so that it never picks "Animal_10" or "ExpressionGameAnimal_1".
bool Matches(const std::string& location, const std::string& assetName);
}  // namespace AssetLabels
