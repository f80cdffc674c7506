#pragma once
#include "platform/core/Component.h"

template <class T>
class ClassBuilder;

// Clips the drawing and the touches of everything below it to its rectangle (a scroll view's
// viewport).
class RectMask2D : public Component {
public:
    static void Reflect(ClassBuilder<RectMask2D>&) {}
};
