#pragma once
#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/render/RectInt.h"

enum class TextureFormat { RGBA8, R8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// A picture the renderer can draw. Textures made from images keep their pixels on the CPU (as
// straight RGBA, row 0 at the bottom) and go to the GPU the first time they are drawn, so they
// can be made, painted and read in logic-only runs that have no GL context. On the GPU colours
// are premultiplied by alpha; one-channel textures read as (v, v, v, v) in shaders. A texture
// loaded from a file is decoded only when it is first drawn, read or painted, so art that is
// never shown costs nothing; one that nothing has read or painted lets its CPU copy go once it is
// on the GPU (the driver holds its own); a later read decodes the file again and keeps the copy.
class Texture {
public:
    static std::shared_ptr<Texture> FromImage(Image image, std::string name = "");
    // From the bytes of a PNG file in memory; null after a log line naming `name`.
    static std::shared_ptr<Texture> FromPngData(const uint8_t* data, size_t size, std::string name);
    // A blank texture (transparent black) of the given size.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = "");
    // Through the texture cache: each file is decoded once. Null after a log line naming the file.
    static std::shared_ptr<Texture> Load(const std::string& path);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter);
    TextureWrapMode Wrap() const { return _wrap; }
    void SetWrap(TextureWrapMode wrap);

    // Copies `rect` of `source` (an image of this texture's size) into the texture and uploads
    // only that rectangle: painting surfaces call this with their dirty rectangle each frame.
    // A source of another size is refused with a log line.
    void Update(const Image& source, RectInt rect);
    void Update(const Image& source) { Update(source, {0, 0, source.width, source.height}); }

    // The pixels as straight RGBA. Render targets are read back from the GPU.
    Image GetPixels() const;
    // The CPU copy, or null for render targets.
    const Image* Pixels() const { return _cpu ? &CpuPixels() : nullptr; }
    // Whether the CPU copy is held now (false once let go, until something reads it).
    bool HoldsPixels() const { return !_cpu || !_image.pixels.empty() || _width == 0 || _height == 0; }
    bool IsRenderTarget() const { return !_cpu; }
    // Every pixel uploaded so far is fully opaque: drawn at full alpha it needs no blending.
    bool IsOpaque() const { return _opaque; }

    // Renderer side: the GL name, uploading what is pending first; 0 without a context.
    unsigned Handle();

private:
    friend class RenderTexture;
    friend class TextureCache;
    Texture() = default;
    // A picture in `file` of the given size, decoded when first wanted.
    static std::shared_ptr<Texture> FromFile(std::string file, std::string name, int width, int height);
    // The CPU copy, decoded from the file if it is not held; kept from then on.
    const Image& CpuPixels() const;
    void ApplySampling();
    void Upload(RectInt rect);

    std::string _name;
    int _width = 0, _height = 0;
    TextureFormat _format = TextureFormat::RGBA8;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Clamp;
    bool _cpu = true;
    mutable Image _image;
    std::string _sourceFile;           // the file it was decoded from (TextureCache), empty otherwise
    mutable bool _keepPixels = false;  // read or painted: the CPU copy stays
    bool _opaque = false;
    RectInt _pending;  // changed since the last upload
    unsigned _handle = 0;
    unsigned _generation = 0;  // the context _handle belongs to
    bool _samplingDirty = true;
};
