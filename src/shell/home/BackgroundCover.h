#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// A full-screen picture that covers its parent at any screen shape without being stretched:
// its rectangle keeps the sprite's shape, as small as covers the parent, centred, and what does
// not fit is cut off at the edges.
class BackgroundCover : public Component {
public:
    void LateUpdate() override;
    static void Reflect(ClassBuilder<BackgroundCover>&) {}
};
