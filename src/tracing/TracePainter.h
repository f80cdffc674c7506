#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "tracing/TraceBrush.h"
#include "tracing/TraceBrushRenderer.h"

class RectTransform;
class Texture;

// Shows a figure's picture only where the brush has been: the picture is drawn through a
// one-channel mask that starts empty, and every list of positions handed to AddToRenderQueue
// (from trace input or the filler) becomes a row of brush stamps in it at the next paint pass.
//
//   { "type": "TracePainter", "TraceObject": { "ref": "Picture" }, "BrushObject": { "ref": "Pen" },
//     "BrushTexture": "art/tracing/stamp.png", "BrushScale": [1, 1], "RenderTextureQuality": "High" }
class TracePainter : public Component {
public:
    enum class Quality : int32_t { Low = 4, Medium = 2, High = 1 };

    Quality RenderTextureQuality = Quality::High;
    Ref<Transform> TraceObject;
    Ref<Transform> BrushObject;
    std::shared_ptr<Texture> BrushTexture;
    Vector2 BrushScale{1, 1};
    Vector2 BrushExtraBounds{0, 0};
    std::string BrushShader = "Trace/BrushStamp";
    std::string MaskShader = "Trace/Mask";
    bool UpdateOnce = false;

    bool CanDraw() const { return _canDraw; }
    void SetCanDraw(bool on);
    bool CanFillByPositions() const { return _canFillByPositions; }
    void SetCanFillByPositions(bool on);
    bool SetBrushAngleFollowPath() const { return _setBrushAngleFollowPath; }
    void SetSetBrushAngleFollowPath(bool on) { _setBrushAngleFollowPath = on; }
    float BrushAngleOffset() const { return _brushAngleOffset; }
    RectTransform* BrushRect() const { return _brushRect.Get(); }
    Vector2 BrushBoundsSize() const { return _brushBoundsSize; }
    bool IsCanvasOverlay() const { return _isCanvasOverlay; }

    // Positions in world units (screen pixels on an overlay canvas). Lists of fewer than two
    // positions are ignored.
    void AddToRenderQueue(std::vector<Vector2> positions);
    void Fill();
    void Clear();

    // World (or overlay pixel) position to pixels of the figure's picture, lower-left origin.
    Vector2 ToTexture(Vector2 world) const;
    Vector2 ImageSize() const { return _imageSize; }
    TraceBrushRenderer& Renderer() { return _renderer; }
    const TraceBrushRenderer& Renderer() const { return _renderer; }
    size_t QueuedLists() const { return _renderPositionsQueue.size(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static void Reflect(ClassBuilder<TracePainter>& t);

private:
    void PaintPass();
    void Movement(Vector3 position);
    // The figure's size in world units as it is now, so a figure rescaled after its first
    // frame (a canvas refit) still paints under the finger.
    Vector2 CurrentBoundsSize() const;

    bool _canDraw = true;
    bool _canFillByPositions = false;
    bool _setBrushAngleFollowPath = false;
    float _brushAngleOffset = 0;
    Ref<RectTransform> _brushRect;
    Vector2 _brushBoundsSize{0, 0};
    bool _isCanvasOverlay = false;

    TraceBrush _traceBrush;
    TraceBrushRenderer _renderer;
    bool _masked = false;
    bool _measured = false;
    std::shared_ptr<Texture> _previousBrushTexture;
    std::vector<std::vector<Vector2>> _renderPositionsQueue;
    Vector2 _imageSize{1, 1};
    Vector3 _prevBrushObjectPosition{0, 0, 0};
    Vector2 _previousBrushScale{1, 1};
    Vector2 _drawStartPosition{0, 0};
    std::optional<Vector2> _drawEndPosition;
    Vector2 _drawPosition{0, 0};
    bool _shouldUpdate = false;
    bool _isStartPosition = true;
};
