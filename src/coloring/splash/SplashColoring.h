#pragma once
#include <memory>
#include <vector>

#include "coloring/BrushData.h"
#include "coloring/RegionTable.h"
#include "coloring/multipart/PartSquare.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Image.h"

class Camera;
class PaintSurface;
class SpriteRenderer;
class Texture;

// A picture coloured as a whole: its own object carries one painting surface per white region,
// all painting on the picture itself and all shown stacked by its renderer. A tap paints with
// the finger (brush mode) or starts one growing disc of colour from the tap (bucket mode).
// No part objects, no outline layer, no saving.
//
// A region's mask spans the whole picture, so it lines up with its region only when the
// region's square is the picture (pictures made for this have one white shape, centred).
class SplashColoring : public Component {
public:
    bool UseSpeed = false;
    float FillSpeed = 1;
    float FillDuration = 1;
    BrushData CurrentBrushData;
    Event<PaintSurface*> OnPointerDown;
    Event<PaintSurface*> OnPointerUp;
    // A bucket fill has covered its region (ours: the activity moves on when it hears it).
    Event<> OnFillComplete;

    bool IsBucketColoring() const { return _isBucketColoring; }
    void SetIsBucketColoring(bool bucket);
    bool Loaded() const { return _loaded; }
    bool Filling() const { return _filling; }
    int SurfaceCount() const { return static_cast<int>(_paintManagerReferences.size()); }
    PaintSurface* Surface(int k) const;
    const RegionTable& Regions() const { return _regions; }
    // The surface the last bucket fill was started with; -1 before any.
    int LastFilledRegion() const { return _lastFilled; }

    void PointerDown(Vector2 screen);
    void PointerUp();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<SplashColoring>& t);

private:
    Routine SetUp();
    Routine BucketFill(Vector2 screen, int k);

    bool _isBucketColoring = false;
    bool _loaded = false;
    bool _filling = false;
    int _lastFilled = -1;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<Camera> _mainCamera;
    RegionTable _regions;
    std::vector<PartSquare> _paddings;
    std::vector<std::shared_ptr<Texture>> _maskTextureReferences;
    std::vector<Ref<PaintSurface>> _paintManagerReferences;
};
