#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/CommandList.h"
#include "platform/render/Mesh.h"

class Material;
class RenderTexture;
class Texture;

// Stamps the brush into a figure's one-channel mask. Positions are in pixels of the figure's
// picture (lower-left origin); the mask may have a half or a quarter of that resolution, and
// stamps are spaced one mask pixel apart. Every list of positions becomes stamp meshes of at
// most MaxStamps quads (the reach of 16-bit indices); longer lists are split into several.
//
// With a GL context the meshes are drawn into an R8 render texture through a command list.
// Without one (logic-only runs and tests, which draw nothing) the same quads are rasterised into
// a CPU mask with max blending, so both backends agree on what is covered.
class TraceBrushRenderer {
public:
    static constexpr int MaxStamps = 16384;

    std::function<void()> OnUpdate;

    void Init(int renderTextureQuality, std::shared_ptr<Material> brush);
    void SetBrushScale(Vector2 scale) { _brushScale = scale; }
    void SetImage(Vector2 imageSize) { _imageSize = imageSize; }
    // Makes the mask for the picture size given to SetImage: a render texture when `gpu`.
    void CreateMask(bool gpu);
    // What the figure's material samples as its mask; null on the CPU backend.
    std::shared_ptr<Texture> MaskTexture() const;

    // At most once per frame: the pending clear, then OnUpdate.
    void Update();
    void Fill();
    void Clear() { _isFirstFrame = true; }
    void DrawHole(Vector2 position);
    void DrawLine(Vector2 start, Vector2 end);
    void DrawLines(const std::vector<Vector2>& points);

    int Quality() const { return _quality; }
    int MaskWidth() const { return _maskWidth; }
    int MaskHeight() const { return _maskHeight; }
    size_t MaskBytes() const { return static_cast<size_t>(_maskWidth) * static_cast<size_t>(_maskHeight); }
    bool UsesGpu() const { return _gpu != nullptr; }
    // The CPU mask, row 0 at the bottom (empty on the GPU backend).
    const std::vector<uint8_t>& CpuMask() const { return _cpu; }
    uint8_t MaskAt(int x, int y) const;

    // What was drawn so far: stamps, and meshes (one draw each).
    uint64_t StampsDrawn() const { return _stamps; }
    uint64_t MeshesDrawn() const { return _meshes; }
    // Centres of the stamps of the last mesh, in picture pixels (tests look at the spacing).
    const std::vector<Vector2>& LastStampCentres() const { return _lastCentres; }
    const Mesh& LastMesh() const { return _mesh; }

private:
    void AddStamp(Vector2 centre);
    void FlushMesh();
    void ClearMask(uint8_t value);
    void RasteriseQuad(size_t firstVertex);

    std::shared_ptr<Material> _brush;
    Mesh _mesh;
    CommandList _commandBuffer{"ObjectRenderer"};
    std::shared_ptr<RenderTexture> _gpu;
    std::vector<uint8_t> _cpu;
    Vector2 _brushScale{1, 1};
    Vector2 _imageSize{1, 1};
    bool _isFirstFrame = true;
    uint64_t _lastFrameId = UINT64_MAX;
    int _quality = 1;
    int _maskWidth = 0, _maskHeight = 0;
    uint64_t _stamps = 0, _meshes = 0;
    std::vector<Vector2> _lastCentres;
    std::vector<int> _columns;  // brush texel offsets of a quad's mask columns
};
