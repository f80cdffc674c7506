#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class SpriteMask;
class SpriteRenderer;

// Keeps a sprite mask acting on exactly one renderer's sorting order, following it as it changes.
class SpriteMaskManager : public Component {
public:
    Ref<SpriteRenderer> _maskTarget;
    Ref<SpriteMask> _spriteMask;

    void Awake() override;
    void Update() override;

    static void Reflect(ClassBuilder<SpriteMaskManager>& t);
};
