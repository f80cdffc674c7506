#pragma once
#include "platform/core/Component.h"

template <class T>
class ClassBuilder;

// Clips what is below it to its own graphic. Clipping follows the rectangle of the graphic
// (shaped masks would need the renderer's stencil); `showMaskGraphic` off hides the graphic
// itself while it still takes touches.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static void Reflect(ClassBuilder<Mask>& t);
};
