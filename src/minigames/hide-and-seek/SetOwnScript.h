#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class SpriteRenderer;

// On a set's root: the set is as wide as its background picture, which places the next set just
// beside it.
class SetOwnScript : public Component {
public:
    Ref<SpriteRenderer> bgSR;

    // World width of the background; 0 (and a log line) without one.
    float GetWidth() const;

    static void Reflect(ClassBuilder<SetOwnScript>& t);
};
