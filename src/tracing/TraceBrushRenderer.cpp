/*
 * Turns pixel positions in a picture into brush quads and blends them into a mask, on the GPU or
 * in a byte array. Init and SetImage must come before CreateMask, which sizes the mask from both.
 * Each draw call empties the shared mesh, appends quads through AddStamp and ends in FlushMesh,
 * which picks the backend. Clearing is deferred: Clear only raises a flag, and the next Update
 * that runs wipes the mask before calling OnUpdate, so anything drawn between the two is lost.
 */
#include "tracing/TraceBrushRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

void TraceBrushRenderer::Init(int renderTextureQuality, std::shared_ptr<Material> brush) {
    _quality = std::max(1, renderTextureQuality);
    _brush = std::move(brush);
}

void TraceBrushRenderer::CreateMask(bool gpu) {
    // A 500 pixel wide picture at quality 4 gives a 125 pixel wide mask. The lower bound of 1
    // keeps a tiny picture from producing an empty mask.
    _maskWidth = std::max(1, static_cast<int>(_imageSize.x / static_cast<float>(_quality)));
    _maskHeight = std::max(1, static_cast<int>(_imageSize.y / static_cast<float>(_quality)));
    _gpu.reset();
    _cpu.clear();
    if (gpu) _gpu = RenderTexture::Create(_maskWidth, _maskHeight, TextureFormat::R8, false, "TraceMask");
    // A render texture that could not be made, or has no framebuffer, falls back to the zeroed
    // byte array. At most one backend is held at a time, and the other methods choose by testing
    // _gpu.
    if (!_gpu || !_gpu->Framebuffer()) {
        _gpu.reset();
        _cpu.assign(MaskBytes(), 0);
    }
    _isFirstFrame = true;
}

std::shared_ptr<Texture> TraceBrushRenderer::MaskTexture() const {
    return _gpu ? _gpu->GetTexture() : nullptr;
}

uint8_t TraceBrushRenderer::MaskAt(int x, int y) const {
    // On the GPU backend _cpu is empty, so this returns 0 whatever has been drawn there.
    if (_cpu.empty() || x < 0 || y < 0 || x >= _maskWidth || y >= _maskHeight) return 0;
    return _cpu[static_cast<size_t>(y) * static_cast<size_t>(_maskWidth) + static_cast<size_t>(x)];
}

void TraceBrushRenderer::Update() {
    // Further calls within the same frame do nothing, so OnUpdate runs at most once per frame.
    if (Time::FrameCount() == _lastFrameId) return;
    _lastFrameId = Time::FrameCount();
    if (_isFirstFrame) {
        ClearMask(0);
        _isFirstFrame = false;
    }
    if (OnUpdate) OnUpdate();
}

void TraceBrushRenderer::Fill() {
    ClearMask(255);
}

void TraceBrushRenderer::ClearMask(uint8_t value) {
    if (_gpu) {
        float v = static_cast<float>(value) / 255.f;
        _gpu->Clear(Color(v, 0, 0, 1));
    } else {
        std::fill(_cpu.begin(), _cpu.end(), value);
    }
}

void TraceBrushRenderer::DrawHole(Vector2 position) {
    _mesh.Clear();
    _lastCentres.clear();
    AddStamp(position);
    FlushMesh();
}

void TraceBrushRenderer::DrawLine(Vector2 start, Vector2 end) {
    _mesh.Clear();
    _lastCentres.clear();
    float distance = glm::length(end - start);
    // A distance of 10 at quality 2 gives 5 stamps at 0, 2, 4, 6 and 8; the end point itself gets
    // none. At least one stamp keeps the division below valid when start equals end. Past
    // MaxStamps the stamps spread further apart instead of starting a second mesh.
    int n = static_cast<int>(distance / static_cast<float>(_quality));
    n = std::clamp(n, 1, MaxStamps);
    Vector2 step = (end - start) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) AddStamp(start + step * static_cast<float>(i));
    FlushMesh();
}

void TraceBrushRenderer::DrawLines(const std::vector<Vector2>& points) {
    _mesh.Clear();
    _lastCentres.clear();
    // Each leg leaves its end to the start of the next, so joints are stamped once and the final
    // point is not stamped. A list of fewer than two points draws nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vector2 a = points[i], b = points[i + 1];
        int n = static_cast<int>(std::max(glm::length(b - a) / static_cast<float>(_quality), 1.f));
        Vector2 step = (b - a) / static_cast<float>(n);
        for (int k = 0; k < n; ++k) {
            // A full mesh is drawn and a new one begun, so a long list is never cut short.
            if (_mesh.vertices.size() / 4 >= static_cast<size_t>(MaxStamps)) {
                FlushMesh();
                _mesh.Clear();
                _lastCentres.clear();
            }
            AddStamp(a + step * static_cast<float>(k));
        }
    }
    FlushMesh();
}

void TraceBrushRenderer::AddStamp(Vector2 c) {
    float w = 1, h = 1;
    if (_brush)
        if (auto tex = _brush->MainTexture())
            w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    const float sw = _brushScale.x * w, sh = _brushScale.y * h;
    // Corners are stored as fractions of the picture, so they do not depend on the mask's
    // resolution. A 64 pixel brush at scale 0.5, centred at 128 in a 256 pixel picture, spans
    // 0.4375 to 0.5625.
    const float xMin = (c.x - sw / 2) / _imageSize.x, yMin = (c.y - sh / 2) / _imageSize.y;
    const float xMax = xMin + sw / _imageSize.x, yMax = yMin + sh / _imageSize.y;
    const auto base = static_cast<uint16_t>(_mesh.vertices.size());
    // The corner order is top left, top right, bottom right, bottom left. RasteriseQuad relies on
    // it when it reads corners 3 and 1 as the low and high ends.
    _mesh.vertices.insert(_mesh.vertices.end(), {Vector3(xMin, yMax, 0), Vector3(xMax, yMax, 0),
                                                 Vector3(xMax, yMin, 0), Vector3(xMin, yMin, 0)});
    _mesh.uv.insert(_mesh.uv.end(), {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)});
    _mesh.colors.insert(_mesh.colors.end(), 4, Color::White());
    // A full mesh has 16384 * 4 = 65536 vertices, so its highest index is 65535, the last that 16
    // bits can hold.
    for (uint16_t i : {0, 1, 2, 2, 3, 0}) _mesh.indices.push_back(static_cast<uint16_t>(base + i));
    _lastCentres.push_back(c);
}

void TraceBrushRenderer::FlushMesh() {
    // The mesh is left filled after drawing so that LastMesh can return it; callers clear it
    // before adding more stamps, or the old ones would be drawn again.
    if (_mesh.vertices.empty()) return;
    _stamps += _mesh.vertices.size() / 4;
    ++_meshes;
    if (_gpu) {
        _commandBuffer.Clear();
        _commandBuffer.SetViewProjection(Renderer::Ortho01());
        _commandBuffer.SetRenderTarget(_gpu);
        _commandBuffer.DrawMesh(_mesh, Matrix4x4(1.f), _brush);
        Renderer::Execute(_commandBuffer);
        return;
    }
    for (size_t v = 0; v + 3 < _mesh.vertices.size(); v += 4) RasteriseQuad(v);
}

// The stamp shader's work on the CPU: the brush's alpha over the quad (nearest texel at each
// mask pixel's centre), max-blended.
void TraceBrushRenderer::RasteriseQuad(size_t first) {
    const Vector3 lo = _mesh.vertices[first + 3], hi = _mesh.vertices[first + 1];
    const float x0 = lo.x * static_cast<float>(_maskWidth), x1 = hi.x * static_cast<float>(_maskWidth);
    const float y0 = lo.y * static_cast<float>(_maskHeight), y1 = hi.y * static_cast<float>(_maskHeight);
    if (x1 <= x0 || y1 <= y0) return;
    // A pixel is covered when its centre lies from x0 up to but not including x1. With x0 = 1.2
    // and x1 = 3.6 the range is 1 to 4, exclusive, for centres 1.5, 2.5 and 3.5. Clamping to the
    // mask keeps the writes below inside the array.
    const int px0 = std::max(0, static_cast<int>(std::ceil(x0 - 0.5f)));
    const int px1 = std::min(_maskWidth, static_cast<int>(std::ceil(x1 - 0.5f)));
    const int py0 = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f)));
    const int py1 = std::min(_maskHeight, static_cast<int>(std::ceil(y1 - 0.5f)));
    if (px1 <= px0 || py1 <= py0) return;
    const Texture* tex = _brush ? _brush->MainTexture().get() : nullptr;
    const Image* brush = tex ? tex->Pixels() : nullptr;
    // Without readable brush pixels the whole rectangle is covered at full strength.
    if (!brush || brush->Empty()) {
        for (int y = py0; y < py1; ++y)
            std::memset(_cpu.data() + static_cast<size_t>(y) * static_cast<size_t>(_maskWidth) + px0, 255,
                        static_cast<size_t>(px1 - px0));
        return;
    }
    _columns.resize(static_cast<size_t>(px1 - px0));
    for (int x = px0; x < px1; ++x) {
        const float u = (static_cast<float>(x) + 0.5f - x0) / (x1 - x0);
        // The column offsets are the same for every row, so they are worked out once. Texels take
        // 4 bytes with alpha last: u = 0.5 in an 8 texel wide brush picks texel 4, byte 19.
        _columns[static_cast<size_t>(x - px0)] =
            std::clamp(static_cast<int>(u * static_cast<float>(brush->width)), 0, brush->width - 1) * 4 + 3;
    }
    for (int y = py0; y < py1; ++y) {
        const float v = (static_cast<float>(y) + 0.5f - y0) / (y1 - y0);
        const int by =
            std::clamp(static_cast<int>(v * static_cast<float>(brush->height)), 0, brush->height - 1);
        const uint8_t* source = brush->At(0, by);
        uint8_t* row = _cpu.data() + static_cast<size_t>(y) * static_cast<size_t>(_maskWidth);
        for (int x = px0; x < px1; ++x)
            row[x] = std::max(row[x], source[_columns[static_cast<size_t>(x - px0)]]);
    }
}
