#pragma once
#include "platform/render/DrawItem.h"

// Renderer-internal entry points for the pieces of the pipeline itself.
namespace RenderInternal {
// World sprite masks: adds (or removes) the shape's opaque pixels to the stencil count.
void DrawMaskShape(const DrawItem& shape, float alphaCutoff, bool add);
}  // namespace RenderInternal
