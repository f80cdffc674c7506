/*
 * Paints strokes into a mask over the figure, from the brush's own movement or from lists of world
 * positions queued by other code. Awake sets up the brush and the renderer, Start measures the
 * picture and creates the mask, and until that is done LateUpdate does nothing. LateUpdate then
 * passes on changed brush settings and runs the renderer, whose OnUpdate callback is PaintPass.
 * Positions go through ToTexture before they are drawn, so the draw state and the queue are in
 * picture units, not world units.
 */
#include "tracing/TracePainter.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

ENUM_NAMES(TracePainter::Quality, {"Low", TracePainter::Quality::Low},
           {"Medium", TracePainter::Quality::Medium}, {"High", TracePainter::Quality::High})

void TracePainter::Reflect(ClassBuilder<TracePainter>& t) {
    t.Field("RenderTextureQuality", &TracePainter::RenderTextureQuality)
        .Field("TraceObject", &TracePainter::TraceObject)
        .Field("BrushObject", &TracePainter::BrushObject)
        .Field("BrushTexture", &TracePainter::BrushTexture)
        .Field("BrushScale", &TracePainter::BrushScale)
        .Field("BrushExtraBounds", &TracePainter::BrushExtraBounds)
        .Field("BrushShader", &TracePainter::BrushShader)
        .Field("MaskShader", &TracePainter::MaskShader)
        .Field("canFillByPositions", &TracePainter::_canFillByPositions)
        .Field("setBrushAngleFollowPath", &TracePainter::_setBrushAngleFollowPath)
        .Field("brushAngleOffset", &TracePainter::_brushAngleOffset)
        .Method("Fill", &TracePainter::Fill)
        .Method("Clear", &TracePainter::Clear);
}

namespace {
// Compared with squared distances, so it stands for a distance of 0.00001.
constexpr float Still = 0.0000000001f;

float SquaredDistance(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

// Switching off forgets the last drawn end, so the first movement after switching on makes a
// single mark instead of a line from the old place. The queue is kept.
void TracePainter::SetCanDraw(bool on) {
    _canDraw = on;
    if (!on) {
        _drawEndPosition.reset();
        _isStartPosition = true;
    }
}

void TracePainter::SetCanFillByPositions(bool on) {
    _canFillByPositions = on;
    if (!on) {
        _drawEndPosition.reset();
        _isStartPosition = true;
    }
}

void TracePainter::Awake() {
    if (BrushObject) _prevBrushObjectPosition = BrushObject->Position();
    // The brush is set up first because the renderer is given its Brush below. The previous values
    // are stored along the way so that LateUpdate acts on later changes alone.
    _masked = _traceBrush.Init(TraceObject.Get(), BrushShader, MaskShader);
    _traceBrush.SetBrushTexture(BrushTexture);
    _previousBrushTexture = BrushTexture;
    _renderer.Init(static_cast<int>(RenderTextureQuality), _traceBrush.Brush);
    _renderer.SetBrushScale(BrushScale);
    _previousBrushScale = BrushScale;
    _renderer.OnUpdate = [this] { PaintPass(); };
}

void TracePainter::Start() {
    Transform* figure = TraceObject.Get();
    auto* renderer = figure ? figure->GetComponent<Renderer2D>() : nullptr;
    auto* rect = figure ? dynamic_cast<RectTransform*>(figure) : nullptr;
    // A rendered figure is measured by its picture's pixels, a UI figure by its rectangle. A
    // renderer without a picture leaves the image size as it was.
    if (renderer) {
        const Material* m = renderer->EffectiveMaterial();
        std::shared_ptr<Texture> picture = m ? m->MainTexture() : nullptr;
        if (picture)
            _imageSize = {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    } else if (rect) {
        _imageSize = rect->Size();
        Canvas* canvas = rect->GetComponentInParent<Canvas>();
        _isCanvasOverlay = canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay;
    } else {
        LogSink::Error("TracePainter on '" + Name() +
                       "': the TraceObject has neither a renderer nor a UI rectangle");
    }
    _renderer.SetImage(_imageSize);

    if (Transform* brush = BrushObject.Get()) {
        if (auto* brushRenderer = brush->GetComponent<Renderer2D>()) {
            _brushBoundsSize = Vector2(brushRenderer->GetBounds().size);
        } else if (auto* brushRect = dynamic_cast<RectTransform*>(brush)) {
            _brushRect = brushRect;
            _brushBoundsSize = brushRect->Size() * Vector2(brush->LossyScale());
        } else {
            Vector2 bounds = CurrentBoundsSize();
            Vector2 scale(brush->LossyScale());
            float w = BrushTexture ? static_cast<float>(BrushTexture->Width()) : 0;
            float h = BrushTexture ? static_cast<float>(BrushTexture->Height()) : 0;
            // Converts the brush picture to world units with the figure's own pixel density. A
            // figure 512 pixels and 4 units wide has 128 pixels per unit, so a 64 pixel brush at
            // scale 1 comes out 0.5 wide.
            _brushBoundsSize = {w / (_imageSize.x / bounds.x / scale.x),
                                h / (_imageSize.y / bounds.y / scale.y)};
            LogSink::Warning("TracePainter on '" + Name() +
                             "': the brush has neither a renderer nor a UI rectangle; its size is estimated");
        }
    }

    // Comes after SetImage, which gives the renderer the size to work with; the mask must exist
    // before its texture can go to the brush.
    _renderer.CreateMask(Renderer::IsReady());
    _traceBrush.SetMaskTexture(_renderer.MaskTexture());
    _measured = true;
}

// Measured on each call and not stored, so a figure scaled after Start still maps correctly.
Vector2 TracePainter::CurrentBoundsSize() const {
    Transform* figure = TraceObject.Get();
    if (!figure) return {1, 1};
    Vector2 size{1, 1};
    if (auto* renderer = figure->GetComponent<Renderer2D>())
        size = Vector2(renderer->GetBounds().size);
    else if (auto* rect = dynamic_cast<RectTransform*>(figure))
        size = rect->Size() * Vector2(figure->LossyScale());
    // A figure scaled to nothing on one axis has nowhere to paint; keep the sums finite.
    return {size.x > 0 ? size.x : 1e-6f, size.y > 0 ? size.y : 1e-6f};
}

Vector2 TracePainter::ToTexture(Vector2 world) const {
    Transform* figure = TraceObject.Get();
    if (!figure) return world;
    const Vector2 bounds = CurrentBoundsSize();
    // The inverse transform removes the figure's position, rotation and scale, and the factor puts
    // the scale back, so local is in world units along the figure's axes. Half the bounds then
    // moves zero from the centre to the corner. With bounds of 4, an image of 512 and a point 1
    // right of the centre, x is (1 + 2) * 128 = 384. The figure's origin has to be the centre of
    // its bounds.
    Vector2 local = Vector2(figure->InverseTransformPoint(Vector3(world, 0))) * Vector2(figure->LossyScale());
    return (local + bounds * 0.5f) * (_imageSize / bounds);
}

void TracePainter::AddToRenderQueue(std::vector<Vector2> positions) {
    // A line needs two ends, so a shorter list is dropped without notice; callers wanting a single
    // mark repeat the point or set UpdateOnce.
    if (positions.size() < 2) return;
    // Converted on arrival, so a list keeps its place on the picture even if the figure moves
    // before the next pass.
    for (Vector2& p : positions) p = ToTexture(p);
    _renderPositionsQueue.push_back(std::move(positions));
}

void TracePainter::Fill() {
    _renderer.Fill();
}

void TracePainter::Clear() {
    _renderer.Clear();
}

void TracePainter::LateUpdate() {
    if (!_measured) return;
    if (BrushScale != _previousBrushScale) {
        _renderer.SetBrushScale(BrushScale);
        _previousBrushScale = BrushScale;
    }
    if (BrushTexture != _previousBrushTexture) {
        _traceBrush.SetBrushTexture(BrushTexture);
        _previousBrushTexture = BrushTexture;
    }
    // Runs last, so this frame's painting already uses the new scale and texture.
    _renderer.Update();
}

void TracePainter::PaintPass() {
    // The queue and the stored brush position stay untouched, so lists added while drawing is off
    // are painted once it is on again.
    if (!_canDraw) return;
    if (Transform* brush = BrushObject.Get()) {
        Vector3 position = brush->Position();
        Vector3 d = position - _prevBrushObjectPosition;
        // A brush at rest adds no movement unless UpdateOnce asks for one mark.
        if (glm::dot(d, d) < Still) {
            _shouldUpdate = UpdateOnce;
            if (UpdateOnce) Movement(position);
        } else {
            _shouldUpdate = true;
            Movement(position);
        }
        _prevBrushObjectPosition = position;
    }
    // Queued lists take the place of the brush's own line in this pass. Both ends are then made
    // equal, so the line they replaced is not left over for later. UpdateOnce is not cleared here,
    // so a request made along with a list is still served by a later pass.
    if (!_renderPositionsQueue.empty()) {
        for (const auto& list : _renderPositionsQueue) _renderer.DrawLines(list);
        _renderPositionsQueue.clear();
        if (_drawEndPosition) _drawStartPosition = *_drawEndPosition;
    } else if ((_shouldUpdate && _canFillByPositions) || UpdateOnce) {
        // Two ends that coincide would give a line without length, so a single mark is made
        // instead.
        if (_drawEndPosition && SquaredDistance(_drawStartPosition, *_drawEndPosition) >= Still)
            _renderer.DrawLine(_drawStartPosition, *_drawEndPosition);
        else
            _renderer.DrawHole(_drawPosition);
        UpdateOnce = false;
    }
}

// Start and end take turns in receiving the new position, so no third point is stored. After a
// reset, passes at A, B and C give a mark at A, a line from A to B, and then a line with C as
// start and A as end.
void TracePainter::Movement(Vector3 position) {
    Vector2 p = ToTexture(Vector2(position));
    _drawPosition = p;
    if (_isStartPosition) {
        _drawEndPosition = _drawEndPosition ? _drawStartPosition : p;
        _drawStartPosition = p;
    } else {
        _drawEndPosition = p;
    }
    _isStartPosition = !_isStartPosition;
}
