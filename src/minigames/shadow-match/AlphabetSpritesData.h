#pragma once
#include <memory>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Sprite;

// Letter pictures by character.
class AlphabetSpritesData : public Component {
public:
    struct AlphaData {
        char alphabetChar = 'A';
        std::shared_ptr<Sprite> alphabetSprite;
    };
    std::vector<AlphaData> alphaData;

    // The sprite of the first record for `c`, or null.
    std::shared_ptr<Sprite> GetSpriteForChar(char c) const;

    static void Reflect(ClassBuilder<AlphabetSpritesData>&) {}
};
