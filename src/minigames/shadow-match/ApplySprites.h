#pragma once
#include <memory>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Sprite;
class SpriteRenderer;

// Gives one picture to a set of renderers; a letter template shares its look this way, so the
// 26 letters differ only in the picture they name.
class ApplySprites : public Component {
public:
    std::shared_ptr<Sprite> puzzleSprite;
    std::vector<Ref<SpriteRenderer>> puzzlePieces;
    bool applyOnAwake = false;

    void Awake() override;
    void AddSpritesOnObjects();

    static void Reflect(ClassBuilder<ApplySprites>& t);
};
