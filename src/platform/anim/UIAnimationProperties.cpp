// What clips may animate on UI components: colours and alphas of images and labels, image
// sprites, the alpha of canvas groups, fill amounts and anchored positions.
#include <cmath>

#include "platform/anim/AnimationBindings.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace {
// The setters cast to Graphic without a check, so `type` must name a component that derives from
// it. Colour and alpha write the same field: when a clip drives both, whichever is written later
// decides the alpha.
void RegisterGraphic(const char* type) {
    // The four floats are red, green, blue and alpha, in that order.
    AnimationBindings::Register({type, "color", AnimValueKind::Color, [](Object* o, const float* v) {
                                     static_cast<Graphic*>(o)->color = Color(v[0], v[1], v[2], v[3]);
                                 }});
    AnimationBindings::Register({type, "alpha", AnimValueKind::Float, [](Object* o, const float* v) {
                                     static_cast<Graphic*>(o)->color.a = v[0];
                                 }});
}

}  // namespace

// An Image gets its properties from two places here: sprite and fillAmount are its own, color and
// alpha come through RegisterGraphic.
void RegisterUIAnimationProperties() {
    // Swaps by content address; sprites are cached, and string curves write on key changes.
    AnimationProperty sprite{"Image", "sprite", AnimValueKind::String};
    // An empty address clears the sprite instead of asking the loader for one.
    sprite.setString = [](Object* o, const std::string& address) {
        static_cast<UIImage*>(o)->sprite = address.empty() ? nullptr : Sprite::Load(address);
    };
    AnimationBindings::Register(std::move(sprite));
    // By the names content gives the components.
    RegisterGraphic("Graphic");
    RegisterGraphic("Image");
    RegisterGraphic("Text");
    AnimationBindings::Register({"Image", "fillAmount", AnimValueKind::Float, [](Object* o, const float* v) {
                                     static_cast<UIImage*>(o)->SetFillAmount(v[0]);
                                 }});
    AnimationBindings::Register({"CanvasGroup", "alpha", AnimValueKind::Float, [](Object* o, const float* v) {
                                     static_cast<CanvasGroup*>(o)->SetAlpha(v[0]);
                                 }});
    // A NaN component means the clip does not drive that axis, so the present value is kept: {NaN,
    // 40} on a rectangle at (10, 5) gives (10, 40). The third float of the Vector3 is ignored.
    AnimationBindings::Register(
        {"RectTransform", "anchoredPosition", AnimValueKind::Vector3, [](Object* o, const float* v) {
             auto* r = static_cast<RectTransform*>(o);
             Vector2 p = r->AnchoredPosition();
             r->SetAnchoredPosition({std::isnan(v[0]) ? p.x : v[0], std::isnan(v[1]) ? p.y : v[1]});
         }});
    // One axis is written at a time by reading the whole position, replacing one component and
    // setting it back; x = 30 at (10, 5) gives (30, 5). The setter captures `axis` by value
    // because it is called after the loop has ended.
    for (int axis = 0; axis < 2; ++axis)
        AnimationBindings::Register({"RectTransform", axis == 0 ? "anchoredPosition.x" : "anchoredPosition.y",
                                     AnimValueKind::Float, [axis](Object* o, const float* v) {
                                         auto* r = static_cast<RectTransform*>(o);
                                         Vector2 p = r->AnchoredPosition();
                                         p[axis] = v[0];
                                         r->SetAnchoredPosition(p);
                                     }});
}
