#pragma once
#include <memory>

#include "platform/core/Image.h"

class Texture;

// A texture's CPU pixels as a brush or pattern image, keeping the texture alive while in use.
// Null for no texture, and for render targets (logged), whose pixels live on the GPU only.
std::shared_ptr<const Image> TexturePixels(const std::shared_ptr<Texture>& texture);
