#pragma once
#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

// A texture the GPU draws into: a camera's target (Camera::targetTexture), a pass of the
// immediate API, or a command list (the trace painter's one-channel mask). Its Texture() can be
// given to materials and sprites like any other. Needs a GL context: without one it is empty
// and draws into it do nothing.
class RenderTexture {
public:
    // RGBA8 targets get a depth-stencil buffer by default so that sprite masks work in them.
    static std::shared_ptr<RenderTexture> Create(int width, int height,
                                                 TextureFormat format = TextureFormat::RGBA8,
                                                 bool depthStencil = true, std::string name = "");
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _texture->Width(); }
    int Height() const { return _texture->Height(); }
    TextureFormat Format() const { return _texture->Format(); }
    bool HasStencil() const { return _depthStencil != 0; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }

    // Clears the whole target at once.
    void Clear(Color color);
    // Straight RGBA, row 0 at the bottom; one-channel targets read as grey (v, v, v, 255).
    Image ReadPixels() const;

    // Renderer side: the framebuffer, made on first use; 0 without a context.
    unsigned Framebuffer();

private:
    RenderTexture() = default;
    std::shared_ptr<Texture> _texture;
    unsigned _fbo = 0, _depthStencil = 0, _generation = 0;
    bool _wantStencil = false;
};
