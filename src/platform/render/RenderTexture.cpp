/*
 * Owns a texture the GPU draws into, together with its framebuffer and optional depth-stencil
 * buffer. Create fixes size and format and asks Framebuffer for the GL objects straight away.
 * Framebuffer makes them again, cleared, once the GL context has been replaced; the stored
 * generation tells which context the names belong to. ReadPixels copies the picture back to the
 * CPU.
 */
#include "platform/render/RenderTexture.h"

#include "platform/core/Log.h"
#include "platform/render/GL.h"
#include "platform/render/GlState.h"
#include "platform/render/Renderer.h"

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, TextureFormat format,
                                                     bool depthStencil, std::string name) {
    auto rt = std::shared_ptr<RenderTexture>(new RenderTexture());
    auto t = std::shared_ptr<Texture>(new Texture());
    t->_name = name.empty() ? "render target" : std::move(name);
    // A width or height of 0 or less becomes 1.
    t->_width = std::max(width, 1);
    t->_height = std::max(height, 1);
    t->_format = format;
    t->_cpu = false;
    rt->_texture = std::move(t);
    rt->_wantStencil = depthStencil;
    rt->Framebuffer();
    return rt;
}

RenderTexture::~RenderTexture() {
    // Names from a lost context may stand for other objects in the new one, so they are not
    // deleted.
    if (!GlState::Owns(_generation)) return;
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
}

unsigned RenderTexture::Framebuffer() {
    if (!GlContextAlive()) return 0;
    if (_fbo && GlState::Owns(_generation)) return _fbo;
    Texture& t = *_texture;
    _generation = GlContextGeneration();
    // Names left from an earlier context are simply overwritten: their objects went with it.
    glGenTextures(1, &t._handle);
    t._generation = _generation;
    glBindTexture(GL_TEXTURE_2D, t._handle);
    if (t._format == TextureFormat::R8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t._width, t._height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        // Coverage masks read the same in every channel, so shaders can test alpha for both kinds.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t._width, t._height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    t._pending = {};
    t.ApplySampling();
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t._handle, 0);
    _depthStencil = 0;
    if (_wantStencil) {
        glGenRenderbuffers(1, &_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t._width, t._height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  _depthStencil);
    }
    // An incomplete framebuffer is only logged; its name is still returned.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        LogSink::Error("render texture '" + t._name + "': the framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GlCheck("making a render texture");
    // New storage holds undefined pixels. Clear comes back into this method through BeginPass and
    // takes the early return, because _fbo and _generation are set by now; called sooner, it would
    // recurse without end.
    Renderer::Clear(this, Color::Clear());
    return _fbo;
}

void RenderTexture::Clear(Color color) {
    Renderer::Clear(this, color);
}

Image RenderTexture::ReadPixels() const {
    if (!_fbo || !GlState::Owns(_generation)) {
        LogSink::Error("render texture '" + _texture->Name() + "': nothing to read without a GL context");
        return {};
    }
    // Geometry still waiting in the batch would otherwise be absent from the picture read.
    Renderer::Flush();
    Image out = GlState::ReadPixels(_fbo, 0, 0, Width(), Height(), Format() == TextureFormat::R8);
    // The texture's swizzle does not apply to framebuffer reads, so red is copied by hand: (90, 0,
    // 0, 255) becomes (90, 90, 90, 255).
    if (Format() == TextureFormat::R8)
        for (size_t i = 0; i < out.pixels.size(); i += 4)
            out.pixels[i + 1] = out.pixels[i + 2] = out.pixels[i];
    return out;
}
