/*
 * Keeps a picture's pixels, its texture and a table of its regions, and turns pointer presses into
 * colour confined to one region. CreateNewMask picks the region under the pointer and rewrites the
 * mask. A finger stroke then paints on the board and PointerUp merges it into the picture, while a
 * bucket press starts BucketColor, which grows a disc straight into the picture. Awake measures
 * the sprite and Start builds the textures and regions; without them PointerDown only raises its
 * event. Both ways end in FinishMerge, which readies the board again.
 */
#include "coloring/ColoringManager.h"

#include <algorithm>
#include <cmath>

#include "coloring/BrushSetup.h"
#include "coloring/BucketFill.h"
#include "coloring/ImageProcessor.h"
#include "coloring/RegionMask.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintController.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/StrokeInputController.h"
#include "platform/paint/TexturePixels.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

Image BlankImage(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    // Four zero bytes a pixel, so the image starts transparent. The cast comes first to make the
    // whole product size_t rather than int.
    img.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    return img;
}

RectInt ToRectInt(const PixelRect& r) {
    return {r.xMin, r.yMin, r.Width(), r.Height()};
}

}  // namespace

// A running fill's hold on its region: released however the routine ends, merged or stopped.
struct ColoringManager::FillSlot {
    ColoringManager* owner;
    int region;
    ~FillSlot() { std::erase(owner->_activeBucketFillIndices, region); }
};

void ColoringManager::Awake() {
    _spriteRenderer = GetComponent<SpriteRenderer>();
    if (!_spriteRenderer || !_spriteRenderer->sprite) {
        LogSink::Error("ColoringManager on '" + Name() +
                       "': no sprite renderer with a picture on its object");
        return;
    }
    const Rect r = _spriteRenderer->sprite->TextureRect();
    // Rounded rather than cut off, so a stored width of 511.9999 still gives 512.
    _width = static_cast<int>(std::lround(r.width));
    _height = static_cast<int>(std::lround(r.height));
    _mainCamera = Camera::Main();
}

void ColoringManager::Start() {
    if (!_spriteRenderer || !_spriteRenderer->sprite) return;
    if (SceneObject* board = Owner()->ChildCount() > 0 ? Owner()->Child(0) : nullptr) {
        _paintManager = board->GetComponent<PaintSurface>();
        _paintBoardSpriteRenderer = board->GetComponent<SpriteRenderer>();
    }
    // Reported, but Start goes on: bucket fills paint into the picture itself and work without a
    // board.
    if (!_paintManager || !_paintBoardSpriteRenderer)
        LogSink::Error(
            "ColoringManager on '" + Name() +
            "': its first child must be the paint board, with a SpriteRenderer and a PaintSurface");
    StrokeInputController::SetEnabled(!_isBucketColoring);
    ShowBoard();

    _current = _spriteRenderer->sprite->GetPixels();
    // Regions and mask are laid out by _width and _height, so pixels of another size cannot be
    // used. Returning here leaves _currentTexture null, which is what PointerDown and PointerUp
    // test before they paint.
    if (_current.Empty() || _current.width != _width || _current.height != _height) {
        LogSink::Error("ColoringManager on '" + Name() + "': the picture's pixels cannot be read");
        _current = Image();
        return;
    }
    _currentTexture = Texture::FromImage(_current, "Coloring " + Name());
    // From here on the object shows a texture of its own, the one that merges and fills update.
    // The centred pivot agrees with OffsetToTexturePosition, which measures from the middle of the
    // picture.
    _spriteRenderer->sprite =
        Sprite::Create(_currentTexture, Rect{0, 0, float(_width), float(_height)}, {0.5f, 0.5f}, 100.f);
    _originalTexture = Texture::FromImage(_current, "Coloring original " + Name());
    _originalTexture->SetFilter(FilterMode::Point);
    _mask = BlankImage(_width, _height);
    _maskTexture = Texture::FromImage(_mask, "Coloring mask " + Name());

    const Image& original = *_originalTexture->Pixels();
    // With fixed points, only the regions grown from Points exist, and a press elsewhere finds
    // none. Points are world positions, so they depend on where the object stands when Start runs.
    // Otherwise the processor fills the table from the whole picture.
    if (UseFixedPoints) {
        ImageProcessor processor(original);
        RegionTable table(_width, _height);
        for (Vector2 p : Points) {
            const Vector2Int at = WorldPositionToTexturePosition(p);
            table.Add(processor.FindContinuousPixels(at.x, at.y));
        }
        table.BuildIndex();
        _maskDataList = std::move(table);
    } else {
        ImageProcessor(original, _maskDataList);
    }
}

void ColoringManager::OnDisable() {
    // Stopped fills give back their slots and boards now, while everything they touch exists.
    StopAllRoutines();
}

void ColoringManager::OnDestroy() {
    _currentTexture.reset();
    _originalTexture.reset();
    _maskTexture.reset();
}

// Fills already running are not stopped by the switch.
void ColoringManager::SetIsBucketColoring(bool bucket) {
    _isBucketColoring = bucket;
    StrokeInputController::SetEnabled(!bucket);
    ShowBoard();
}

// -1 until a region has been picked. After that the last one stays current, even when a later
// press hits no region.
int ColoringManager::GetMaskIndex() const {
    return _currentMaskData ? _maskDataList.Mask(*_currentMaskData).MaskIndex : -1;
}

Vector2Int ColoringManager::WorldPositionToTexturePosition(Vector2 world) const {
    if (!_spriteRenderer) return {-1, -1};
    // Pixels per world unit, taken from the drawn width, so the object's scale is included. The
    // one factor serves both axes, which expects a uniform scale.
    const float s = Mathf::SafeDiv(float(_width), _spriteRenderer->GetBounds().size.x);
    const Vector3 p = GetTransform()->Position();
    return OffsetToTexturePosition({s * (world.x - p.x), s * (world.y - p.y)}, _width, _height);
}

// Moves the origin from the picture's centre to its lower left corner. With a width of 512, an
// offset of 0 is column 256, 2.5 rounds to 2 and gives 258, and 3.5 rounds to 4 and gives 260.
Vector2Int ColoringManager::OffsetToTexturePosition(Vector2 offset, int width, int height) {
    // nearbyint under the default rounding mode takes halves to the even neighbour.
    return {static_cast<int>(std::nearbyint(offset.x)) + width / 2,
            static_cast<int>(std::nearbyint(offset.y)) + height / 2};
}

Vector2Int ColoringManager::ScreenToTexturePosition(Vector2 screen) const {
    const Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::Main();
    if (!camera) {
        LogSink::Error("ColoringManager on '" + Name() + "': no main camera to place the pointer");
        // The point returned with this error lies outside the picture, so the press finds no
        // region.
        return {-1, -1};
    }
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return WorldPositionToTexturePosition({world.x, world.y});
}

// True only when the region changed and the mask was rewritten. False has two meanings, told apart
// by outOfBounds: the point is still in the current region, or it belongs to none, and then the
// earlier region and its mask stay as they were.
bool ColoringManager::CreateNewMask(int x, int y, bool& outOfBounds) {
    outOfBounds = false;
    if (_currentMaskData && _maskDataList.Holds(*_currentMaskData, x, y)) return false;
    // The table checks the point against the picture first, so a point beside it never
    // aliases to a pixel of the next or previous row.
    const int owner = _maskDataList.OwnerAt(x, y);
    if (owner < 0) {
        LogSink::Info("No white pixels found");
        outOfBounds = true;
        return false;
    }
    // The mask holds exactly the current region, so clearing that region clears the mask.
    PixelRect changed = RegionBounds(_maskDataList, owner);
    if (_currentMaskData) {
        WriteRegionPixels(_mask, _maskDataList, *_currentMaskData, 0x00000000);
        // The upload must cover the old region as well as the new one, or the old region would
        // stay visible in the mask texture.
        changed = changed.Union(RegionBounds(_maskDataList, *_currentMaskData));
    }
    _currentMaskData = owner;
    WriteRegionPixels(_mask, _maskDataList, owner, 0xFFFFFFFF);
    if (_maskTexture && !changed.Empty()) _maskTexture->Update(_mask, ToRectInt(changed));
    return true;
}

void ColoringManager::InitBrush(const BrushData& brush, PaintSurface* surface) {
    ::InitBrush(brush, surface, _isBucketColoring);
}

// Passes true instead of the current mode, because the manager may have been switched to finger
// strokes between the tap and the start of the fill.
void ColoringManager::InitBrush(const BrushData& brush, PaintCanvas& canvas) {
    ::InitBrush(brush, canvas, true);
}

void ColoringManager::PointerDown(Vector2 screen) {
    // Cleared for every press; BucketColor sets it again once it has accepted the tap.
    _lastDownStartedFill = false;
    if (!_currentTexture) {
        OnPointerDownEvent.Invoke();
        return;
    }
    const Vector2Int at = ScreenToTexturePosition(screen);
    std::shared_ptr<FillOrder> order;
    if (_isBucketColoring) {
        // Handed over empty and filled in at the end of this method. It is shared because the
        // routine goes on after the method has returned.
        order = std::make_shared<FillOrder>();
        StartRoutine(BucketColor(at, order));
    } else {
        bool outOfBounds = false;
        // The board needs a new mask only when the region changes; a second stroke in the same
        // region keeps the one it has.
        if (CreateNewMask(at.x, at.y, outOfBounds) && _paintManager) {
            PaintSurface* board = _paintManager.Get();
            if (!board->sourceMaterial) board->sourceMaterial = Material::Create("Sprites/AlphaMask");
            board->sourceMaterial->SetTexture("_MaskTex", _maskTexture);
            board->SetMaskShape(RegionMaskShape(_maskDataList, *_currentMaskData));
        }
        if (_paintManager) {
            _paintManager->Init();
            InitBrush(CurrentBrushData, _paintManager.Get());
        }
    }
    OnPointerDownEvent.Invoke();
    // Written after the listeners have run and before the fill reads it, one frame later. It is a
    // copy, so a brush or speed changed after this tap does not reach this fill.
    if (order) *order = {CurrentBrushData, FillSpeed};
}

void ColoringManager::PointerUp() {
    // Listeners run before the stroke is merged. In bucket mode there is nothing to merge here, as
    // fills end by themselves.
    OnPointerUpEvent.Invoke();
    if (!_isBucketColoring && _paintManager && _currentTexture)
        SaveColorToTexture(_paintManager.Get(), _currentMaskData);
}

void ColoringManager::SaveColorToTexture(PaintSurface* surface, std::optional<int> region) {
    // The mask is the region, so the merge takes the painted pixels of the region and nothing else.
    if (surface && region && surface->IsInitialized() &&
        CopyRegionPixels(_current, surface->Result(), _maskDataList, *region)) {
        const PixelRect changed = RegionBounds(_maskDataList, *region);
        if (!changed.Empty()) _currentTexture->Update(_current, ToRectInt(changed));
    }
    // Done even when nothing was copied, so the board is made ready for the next stroke in either
    // case.
    FinishMerge();
}

// Puts the picture as it now stands on the board and initialises the surface again, so that the
// next stroke starts from the merged colours.
void ColoringManager::FinishMerge() {
    if (_paintBoardSpriteRenderer) _paintBoardSpriteRenderer->sprite = _spriteRenderer->sprite;
    if (_paintManager) _paintManager->Init();
}

void ColoringManager::ShowBoard() {
    // Fills paint into the picture itself; the board (a snapshot above it) shows finger strokes.
    if (_paintBoardSpriteRenderer) _paintBoardSpriteRenderer->SetEnabled(!_isBucketColoring);
}

Routine ColoringManager::BucketColor(Vector2Int position, std::shared_ptr<FillOrder> order) {
    bool outOfBounds = false;
    // The result is ignored because it is also false for another tap in the current region, which
    // must still be able to fill. Only outOfBounds rules a fill out.
    CreateNewMask(position.x, position.y, outOfBounds);
    if (outOfBounds || !_currentMaskData) co_return;
    // Kept by value, since later taps move _currentMaskData while this fill is still running.
    const int k = *_currentMaskData;
    // One fill per region at a time, and no more than the limit together. A tap beyond that is
    // dropped, not queued: with a limit of 2, a third region tapped during two fills stays
    // unfilled. A limit of 0 drops every fill.
    if (std::find(_activeBucketFillIndices.begin(), _activeBucketFillIndices.end(), k) !=
            _activeBucketFillIndices.end() ||
        static_cast<int>(_activeBucketFillIndices.size()) >= MaxConcurrentFillLimit)
        co_return;
    _activeBucketFillIndices.push_back(k);
    _lastDownStartedFill = true;
    FillSlot slot{this, k};

    // The tap's listeners set the brush after this routine has begun; the fill starts in the
    // next frame with what they left.
    co_await Wait::NextFrame();

    // Regions never overlap, so a fill paints straight into the picture, clipped to its own
    // region's runs: it holds no copy of the picture, no mask image and no board of its own,
    // only its stroke coverage over the region's bounds.
    const float ppu = _spriteRenderer->sprite ? _spriteRenderer->sprite->PixelsPerUnit() : 100.f;
    PaintCanvas canvas;
    canvas.SetPixelsPerUnit(ppu);
    canvas.SetMask(RegionMaskShape(_maskDataList, k));
    canvas.InitOnto(_current);
    // Starts the record of changes empty, so the first upload covers only what the first stamp
    // touched.
    canvas.ClearDirty();
    InitBrush(order->brush, canvas);
    // With UseSpeed, Plan overwrites FillDuration. Each running fill keeps its own copy of the
    // sizes, so another fill's plan does not alter its pace.
    BucketFill fill(
        position,
        BucketFill::Plan(_maskDataList.Mask(k), position, ppu, UseSpeed, order->fillSpeed, FillDuration),
        order->brush);
    while (fill.Growing()) {
        fill.Step(canvas, Time::DeltaTime());
        if (const PixelRect& changed = canvas.DirtyRect(); !changed.Empty() && _currentTexture)
            _currentTexture->Update(_current, ToRectInt(changed));
        canvas.ClearDirty();
        // The wait also follows the last stamp, so the merge and the completion event come one
        // frame after the disc is full.
        co_await Wait::NextFrame();
    }
    FinishMerge();
    // Raised once for each fill that runs to its end, not for one that is stopped or refused. The
    // region's slot is still held here, so a listener that taps the same region at once starts no
    // new fill.
    OnBucketFillComplete.Invoke();
}

void ColoringManager::Reflect(ClassBuilder<ColoringManager>& t) {
    t.Field("UseFixedPoints", &ColoringManager::UseFixedPoints)
        .Field("Points", &ColoringManager::Points)
        .Field("_isBucketColoring", &ColoringManager::_isBucketColoring)
        .Field("UseSpeed", &ColoringManager::UseSpeed)
        .Field("FillSpeed", &ColoringManager::FillSpeed)
        .Field("FillDuration", &ColoringManager::FillDuration)
        .Seconds(60)
        .Field("MaxConcurrentFillLimit", &ColoringManager::MaxConcurrentFillLimit)
        .Count(1000)
        .Field("CurrentBrushData", &ColoringManager::CurrentBrushData)
        .Field("OnPointerDownEvent", &ColoringManager::OnPointerDownEvent)
        .Field("OnPointerUpEvent", &ColoringManager::OnPointerUpEvent)
        .Field("OnBucketFillComplete", &ColoringManager::OnBucketFillComplete)
        .Method("SetIsBucketColoring", &ColoringManager::SetIsBucketColoring);
}
