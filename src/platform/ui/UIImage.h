#pragma once
#include <memory>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UILayout.h"

class Sprite;
struct DrawItem;

enum class ImageType { Simple, Sliced, Filled };
ENUM_NAMES(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
           {"Filled", ImageType::Filled})
enum class FillMethod { Horizontal, Vertical, Radial360 };
ENUM_NAMES(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
           {"Radial360", FillMethod::Radial360})

// A UI picture (content names it "Image"): a sprite stretched over the rectangle, nine-sliced by
// the sprite's borders, or partly filled (a bar or a clock-wise sweep) by `fillAmount`. Without a
// sprite it is a plain coloured rectangle.
class UIImage : public Graphic, public ILayoutElement {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced: false draws only the borders (a frame around see-through glass).
    bool fillCenter = true;

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float v) { _fillAmount = Mathf::Clamp01(v); }

    // The rectangle the picture covers inside the RectTransform once the aspect is preserved.
    Rect DrawingRect() const;
    // The sprite's own size in canvas units, or zero without a sprite.
    Vector2 NativeSize() const;
    void SetNativeSize();

    float PreferredSize(int axis) const override;
    void Draw(UIDrawContext& ctx, Color tint) override;
    // The quad of the picture (texture, uv, rectangle in local units): what a mask cuts by.
    DrawItem ShapeItem() const;

    static void Reflect(ClassBuilder<UIImage>& t);

private:
    float _fillAmount = 1;
};
