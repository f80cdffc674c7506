/*
 * Exposes a texture's CPU pixels as a shared image without copying them.
 */
#include "platform/paint/TexturePixels.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

std::shared_ptr<const Image> TexturePixels(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    const Image* pixels = texture->Pixels();
    if (!pixels) {
        LogSink::Error("paint: texture '" + texture->Name() +
                       "' has no CPU pixels and cannot be a brush or pattern");
        return nullptr;
    }
    // The aliasing constructor points at the pixels but shares ownership with the texture, so the
    // pixels are never deleted on their own.
    return std::shared_ptr<const Image>(texture, pixels);
}
