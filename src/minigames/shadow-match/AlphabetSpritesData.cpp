#include "minigames/shadow-match/AlphabetSpritesData.h"

REGISTER_COMPONENT(AlphabetSpritesData)

std::shared_ptr<Sprite> AlphabetSpritesData::GetSpriteForChar(char c) const {
    for (const AlphaData& d : alphaData)
        if (d.alphabetChar == c) return d.alphabetSprite;
    return nullptr;
}
