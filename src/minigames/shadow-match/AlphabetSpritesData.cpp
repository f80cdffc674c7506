/*
 * A linear scan with an exact character match, so 'a' doesn't find a record for 'A'.
 */
#include "minigames/shadow-match/AlphabetSpritesData.h"

std::shared_ptr<Sprite> AlphabetSpritesData::GetSpriteForChar(char c) const {
    for (const AlphaData& d : alphaData)
        if (d.alphabetChar == c) return d.alphabetSprite;
    return nullptr;
}
