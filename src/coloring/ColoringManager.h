#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "coloring/BrushData.h"
#include "coloring/MaskData.h"
#include "coloring/RegionTable.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Image.h"
#include "platform/ui/EventHandlers.h"

class Camera;
class PaintCanvas;
class PaintSurface;
class SpriteRenderer;
class Texture;

// The colouring engine of one line-art picture. On its first frame it finds the picture's
// white regions; then the child colours one region at a time. Brush mode: a finger stroke shows
// only inside the region first touched and merges into the picture when lifted. Bucket mode: a
// tap grows a disc of colour from the tap, clipped to the tapped region, up to
// MaxConcurrentFillLimit regions at once; a fill paints into the picture as it grows and costs
// one byte per pixel of its region's bounds while it runs.
//
// The object shows the picture with a sprite renderer and takes pointer events (it needs a
// collider); its first child is the paint board: the same picture at the same place, sorted
// above it, with a PaintSurface whose source material is an alpha-mask material. The board
// shows finger strokes and is hidden in bucket mode, where fills show on the picture itself.
class ColoringManager : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool UseFixedPoints = false;
    std::vector<Vector2> Points;  // seeds in world coordinates, with UseFixedPoints
    bool UseSpeed = false;
    float FillSpeed = 1;
    float FillDuration = 1;
    int MaxConcurrentFillLimit = 4;
    BrushData CurrentBrushData;
    Event<> OnPointerDownEvent;
    Event<> OnPointerUpEvent;
    Event<> OnBucketFillComplete;

    bool IsBucketColoring() const { return _isBucketColoring; }
    // Also switches finger strokes on exactly when bucket mode is off.
    void SetIsBucketColoring(bool bucket);
    // The current region's index, or -1 before any region was selected.
    int GetMaskIndex() const;
    // Whether the last pointer-down started a bucket fill (false on an outline, off the
    // picture, on a region that is filling, or with all fill slots taken).
    bool LastPointerDownStartedFill() const { return _lastDownStartedFill; }

    // The pointer handlers, by screen position.
    void PointerDown(Vector2 screen);
    void PointerUp();
    void OnPointerDown(PointerEventData& e) override { PointerDown(e.position); }
    void OnPointerUp(PointerEventData&) override { PointerUp(); }

    Vector2Int WorldPositionToTexturePosition(Vector2 world) const;
    // The pixel for an offset from the picture's centre, in picture pixels: the nearest whole
    // offset (halves to the even neighbour) plus half the size, rounded down.
    static Vector2Int OffsetToTexturePosition(Vector2 offset, int width, int height);
    Vector2Int ScreenToTexturePosition(Vector2 screen) const;

    const RegionTable& Regions() const { return _maskDataList; }
    int ActiveBucketFills() const { return static_cast<int>(_activeBucketFillIndices.size()); }
    // The picture as coloured so far.
    const Image& CurrentPixels() const { return _current; }
    const std::shared_ptr<Texture>& CurrentTexture() const { return _currentTexture; }
    const std::shared_ptr<Texture>& MaskTexture() const { return _maskTexture; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<ColoringManager>& t);

private:
    struct FillSlot;

    void InitBrush(const BrushData& brush, PaintSurface* surface);
    void InitBrush(const BrushData& brush, PaintCanvas& canvas);
    // After a merge: the board starts again from the merged picture.
    void FinishMerge();
    void ShowBoard();
    bool CreateNewMask(int x, int y, bool& outOfBounds);
    void SaveColorToTexture(PaintSurface* surface, std::optional<int> region);
    // What a fill paints with: the brush and speed as they are once the pointer-down's
    // listeners have run, taken then, so a later tap in the same frame cannot change them.
    struct FillOrder {
        BrushData brush;
        float fillSpeed = 1;
    };
    Routine BucketColor(Vector2Int position, std::shared_ptr<FillOrder> order);

    bool _isBucketColoring = false;
    bool _lastDownStartedFill = false;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<SpriteRenderer> _paintBoardSpriteRenderer;
    Ref<Camera> _mainCamera;
    Ref<PaintSurface> _paintManager;
    std::shared_ptr<Texture> _currentTexture;
    std::shared_ptr<Texture> _originalTexture;
    std::shared_ptr<Texture> _maskTexture;
    Image _current;  // what _currentTexture shows; changed here, uploaded by rectangle
    Image _mask;     // what _maskTexture shows: the current region in opaque white
    int _width = 0;
    int _height = 0;
    std::optional<int> _currentMaskData;
    RegionTable _maskDataList;
    std::vector<int> _activeBucketFillIndices;
};
