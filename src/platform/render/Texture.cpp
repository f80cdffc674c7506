/*
 * Keeps a picture in up to two places, a straight RGBA copy on the CPU and a premultiplied one on
 * the GPU. Changes only touch the CPU side and grow _pending or set _samplingDirty; Handle, called
 * when the renderer needs the GL name, creates the texture if necessary and then settles both.
 * CpuPixels is the one place where a file-backed picture is decoded, for reads, paints and uploads
 * alike. The context generation stored beside _handle tells whether that name still means
 * anything.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GL.h"
#include "platform/render/GlState.h"
#include "platform/render/RendererInternal.h"
#include "platform/render/TextureCache.h"

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string name) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->_name = std::move(name);
    t->_width = std::max(image.width, 0);
    t->_height = std::max(image.height, 0);
    t->_image = std::move(image);
    // The whole picture is pending, so the first Handle call uploads all of it.
    t->_pending = {0, 0, t->_width, t->_height};
    RenderInternal::NoteContentChange();
    return t;
}

std::shared_ptr<Texture> Texture::FromFile(std::string file, std::string name, int width, int height) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->_name = std::move(name);
    t->_sourceFile = std::move(file);
    // The size is taken on the caller's word here; CpuPixels checks it against the file when it
    // decodes.
    t->_width = std::max(width, 0);
    t->_height = std::max(height, 0);
    t->_pending = {0, 0, t->_width, t->_height};
    RenderInternal::NoteContentChange();
    return t;
}

std::shared_ptr<Texture> Texture::FromPngData(const uint8_t* data, size_t size, std::string name) {
    Image image;
    if (!Image::DecodePng(data, size, image, name)) return nullptr;
    return FromImage(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    // A size below 1 is raised to 1, so there is at least one pixel.
    return FromImage(Image(std::max(width, 1), std::max(height, 1), 0), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    return TextureCache::Load(path);
}

Texture::~Texture() {
    // GL names are reused between contexts, so a name from an earlier context could now belong to
    // another texture and must not be deleted.
    if (_handle && GlState::Owns(_generation)) glDeleteTextures(1, &_handle);
}

void Texture::SetFilter(FilterMode filter) {
    // Only marks the change; the GL parameters are set by the next Handle call, so this works
    // without a context.
    if (_filter != filter) _filter = filter, _samplingDirty = true;
}

void Texture::SetWrap(TextureWrapMode wrap) {
    if (_wrap != wrap) _wrap = wrap, _samplingDirty = true;
}

void Texture::Update(const Image& source, RectInt rect) {
    if (!_cpu) {
        LogSink::Error("texture '" + _name + "': a render target cannot be updated from an image");
        return;
    }
    if (source.width != _width || source.height != _height) {
        LogSink::Error("texture '" + _name + "': update from a " + std::to_string(source.width) + "x" +
                       std::to_string(source.height) + " image, but the texture is " +
                       std::to_string(_width) + "x" + std::to_string(_height));
        return;
    }
    rect = rect.Intersect({0, 0, _width, _height});
    if (rect.Empty()) return;
    // Must come before the copy below: a partial update writes into existing rows, so a released
    // picture has to be decoded first.
    CpuPixels();  // painted: the copy stays from now on
    // Passing the texture's own image skips the copy and just marks the rectangle for upload.
    if (&source != &_image) {
        const size_t row = static_cast<size_t>(rect.width) * 4;
        for (int y = rect.y; y < rect.yMax(); ++y)
            std::copy_n(source.At(rect.x, y), row, _image.At(rect.x, y));
    }
    // Updates made between two draws merge into one rectangle, which goes up in a single Upload
    // call.
    _pending = _pending.Union(rect);
    RenderInternal::NoteContentChange();
}

// Const for its callers, yet it may fill _image, which is why that field and _keepPixels are
// mutable.
const Image& Texture::CpuPixels() const {
    _keepPixels = true;
    if (_image.pixels.empty() && _width > 0 && _height > 0) {
        Image decoded;
        if (Image::LoadPng(_sourceFile, decoded) && decoded.width == _width && decoded.height == _height)
            _image = std::move(decoded);
        else {
            LogSink::Error("texture '" + _name + "': " + _sourceFile +
                           " cannot be decoded (damaged, changed or gone); reading transparent pixels");
            // The blank image takes the recorded size, since the GPU texture and the rectangles
            // are based on it. Being non-empty, it also stops the decode from being tried again on
            // each read.
            _image = Image(_width, _height, 0);
        }
    }
    return _image;
}

Image Texture::GetPixels() const {
    if (_cpu) return CpuPixels();
    Image out = GlState::ReadTexture(_handle, _width, _height, _format == TextureFormat::R8);
    if (out.Empty())
        LogSink::Error("texture '" + _name + "': render target has no pixels to read (no GL context)");
    return out;
}

unsigned Texture::Handle() {
    if (!GlContextAlive()) return 0;
    // Either there was never a GL texture, or its context has been replaced; both cases build a
    // new one from the CPU side.
    if (!_handle || !GlState::Owns(_generation)) {
        if (!_cpu) return 0;  // a render target of an earlier context is gone
        glGenTextures(1, &_handle);
        _generation = GlContextGeneration();
        glBindTexture(GL_TEXTURE_2D, _handle);
        // Only allocates storage. The pixels follow through Upload, because marking everything
        // pending below covers the full area.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        _samplingDirty = true;
        _pending = {0, 0, _width, _height};
    }
    if (!_pending.Empty()) Upload(_pending);
    if (_samplingDirty) ApplySampling();
    return _handle;
}

void Texture::ApplySampling() {
    glBindTexture(GL_TEXTURE_2D, _handle);
    GLint filter = _filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = _wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    _samplingDirty = false;
}

void Texture::Upload(RectInt rect) {
    if (_image.pixels.empty()) {  // first drawn, or a new context wants art whose copy was let go
        // CpuPixels sets _keepPixels, but an upload is not a read. Without restoring the flag, the
        // release at the end would never happen for file textures.
        const bool keep = _keepPixels;
        CpuPixels();
        _keepPixels = keep;
    }
    // Premultiplied on the way up, so that filtering never bleeds the colour of clear pixels. In
    // strips, so that a large picture needs no second full-size copy on its way to the driver.
    const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
    // 256 KB per strip: a 1024-pixel-wide rectangle has 4096-byte rows and gets 64 rows at a time.
    // Rows longer than that divide to 0, so the minimum of 1 keeps the loop advancing.
    const int strip = std::max(1, static_cast<int>((256u << 10) / rowBytes));
    std::vector<uint8_t> buffer(rowBytes * static_cast<size_t>(std::min(strip, rect.height)));
    glBindTexture(GL_TEXTURE_2D, _handle);
    // RGBA rows are multiples of 4 bytes, so the driver reads the buffer as tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    bool opaque = true;
    for (int y0 = rect.y; y0 < rect.yMax(); y0 += strip) {
        const int rows = std::min(strip, rect.yMax() - y0);
        uint8_t* out = buffer.data();
        for (int y = y0; y < y0 + rows; ++y) {
            const uint8_t* in = _image.At(rect.x, y);
            for (int x = 0; x < rect.width; ++x, in += 4, out += 4) {
                const unsigned a = in[3];
                if (a == 255) {  // most of the art, and every video frame
                    std::memcpy(out, in, 4);
                    continue;
                }
                opaque = false;
                // x * a / 255 rounded, without a divide: exact for every pair of bytes.
                auto scale = [a](unsigned c) {
                    // With c = 200 and a = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives
                    // 100, the rounded value of 100.39.
                    const unsigned t = c * a + 128;
                    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
                };
                out[0] = scale(in[0]);
                out[1] = scale(in[1]);
                out[2] = scale(in[2]);
                out[3] = static_cast<uint8_t>(a);
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, y0, rect.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        buffer.data());
    }
    GlCheck("uploading a texture");
    // A partial upload can clear the flag but not set it, as the pixels outside the rectangle were
    // not looked at. Only a full upload can turn it on again.
    _opaque = opaque && (_opaque || rect == RectInt{0, 0, _width, _height});
    _pending = {};
    // Art nobody reads or paints lives on the GPU only; the file gives it back if asked.
    if (!_keepPixels && !_sourceFile.empty() && rect == RectInt{0, 0, _width, _height})
        std::vector<uint8_t>().swap(_image.pixels);
}
