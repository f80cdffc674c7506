#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class ColoringManager;

// A panel for trying the colouring engine: three colours, brush or bucket, a pattern.
// Buttons call these by name; a colour number out of range is refused with a log line naming
// "color" (only the brush size has changed by then) instead of escaping into the button.
class ColoringTest : public Component {
public:
    Ref<ColoringManager> coloringManager;

    void ChangeColor(int color);
    void ChangeBrush(int brush);
    void UseTexture();

    static void Reflect(ClassBuilder<ColoringTest>& t);
};
