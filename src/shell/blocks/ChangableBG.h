#pragma once
#include <memory>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Sprite;
class SpriteRenderer;
class UIImage;

// A background that shows one of its pictures, drawn anew each time it is shown.
class ChangableBG : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> allSpritesArray;
    bool isSpriteRenderer = false;
    Ref<SpriteRenderer> targetSpriteRenderer;
    Ref<UIImage> targetImage;

    void OnEnable() override;

    static void Reflect(ClassBuilder<ChangableBG>& t);
};
