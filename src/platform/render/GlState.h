#pragma once
#include "platform/core/Image.h"

// Renderer-internal bookkeeping of the GL context and pixel read-back; not for game code.
namespace GlState {
void ContextCreated();
void ContextLost();
// Whether a GL name made under `generation` is still valid in the current context.
bool Owns(unsigned generation);
// Reads a rectangle of a framebuffer as straight RGBA (row 0 at the bottom). `opaque` forces
// alpha to 255 (screens); otherwise premultiplied colour is divided back out.
Image ReadPixels(unsigned framebuffer, int x, int y, int width, int height, bool opaque);
// One-channel textures come back as grey (v, v, v, 255).
Image ReadTexture(unsigned texture, int width, int height, bool oneChannel);
}  // namespace GlState
