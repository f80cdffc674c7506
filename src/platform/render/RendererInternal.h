#pragma once
#include "platform/render/DrawItem.h"

// Renderer-internal entry points for the pieces of the pipeline itself.
namespace RenderInternal {
// World sprite masks: adds (or removes) the shape's opaque pixels to the stencil count.
void DrawMaskShape(const DrawItem& shape, float alphaCutoff, bool add);
// Something the GPU samples changed (texture pixels, a material's property, a render texture drawn
// outside the frame): the next frame differs from the last one even if its geometry does not.
void NoteContentChange();
}  // namespace RenderInternal
