/*
 * Tracks whether a GL context exists and which one it is, reports GL errors, and reads pixels back
 * into images. ContextCreated and ContextLost drive the state that Owns compares with the
 * generation an object was made under. ReadTexture wraps the texture in a temporary framebuffer
 * and leaves the reading to ReadPixels.
 */
#include "platform/render/GL.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/render/GlState.h"

namespace {
bool gAlive = false;
unsigned gGeneration = 0;
}  // namespace

bool GlCheck(const char* what) {
    GLenum first = glGetError();
    if (first == GL_NO_ERROR) return true;
    // GL may hold several error flags and returns one per call, so a leftover would be blamed on
    // the next check.
    while (glGetError() != GL_NO_ERROR) {
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", first);
    LogSink::Error(std::string("GL error ") + code + " after " + what);
    return false;
}

bool GlContextAlive() {
    return gAlive;
}
unsigned GlContextGeneration() {
    return gGeneration;
}

void GlState::ContextCreated() {
    gAlive = true;
    // Names from the previous context now fail Owns, even though a context is alive again.
    ++gGeneration;
}
void GlState::ContextLost() {
    gAlive = false;
}

bool GlState::Owns(unsigned generation) {
    return gAlive && generation == gGeneration;
}

Image GlState::ReadPixels(unsigned framebuffer, int x, int y, int width, int height, bool opaque) {
    Image out;
    if (!gAlive || width <= 0 || height <= 0) return out;
    out = Image(width, height);
    GLint previous = 0;
    // The caller's read framebuffer is put back after the read.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    GlCheck("reading pixels");
    // The GPU holds premultiplied colour; images are straight.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        uint8_t* p = &out.pixels[i];
        if (opaque) {
            p[3] = 255;
        } else if (p[3] != 0 && p[3] != 255) {
            // Rounded division by alpha: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            // The min handles colour brighter than its alpha, which would overflow a byte.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
        }
    }
    return out;
}

Image GlState::ReadTexture(unsigned texture, int width, int height, bool oneChannel) {
    if (!gAlive || !texture) return {};
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    Image out = ReadPixels(fbo, 0, 0, width, height, oneChannel);
    // Only red holds data in a one-channel texture, so it is copied to green and blue.
    if (oneChannel)
        for (size_t i = 0; i < out.pixels.size(); i += 4)
            out.pixels[i + 1] = out.pixels[i + 2] = out.pixels[i];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return out;
}
