// What clips may animate on world renderers: colours and alphas of sprites and text, and sprite
// swaps by content address.
#include "platform/anim/AnimationBindings.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace {
template <class R>
void RegisterColor(const char* type) {
    AnimationBindings::Register({type, "color", AnimValueKind::Color, [](Object* o, const float* v) {
                                     static_cast<R*>(o)->color = Color(v[0], v[1], v[2], v[3]);
                                 }});
    AnimationBindings::Register({type, "alpha", AnimValueKind::Float,
                                 [](Object* o, const float* v) { static_cast<R*>(o)->color.a = v[0]; }});
}

}  // namespace

void RegisterRenderAnimationProperties() {
    RegisterColor<SpriteRenderer>("SpriteRenderer");
    RegisterColor<TextRenderer>("TextRenderer");
    // Sprites load once and stay cached, and string curves are only written when their key
    // changes, so a swap costs a lookup per key, not per frame.
    AnimationProperty sprite{"SpriteRenderer", "sprite", AnimValueKind::String};
    sprite.setString = [](Object* o, const std::string& address) {
        static_cast<SpriteRenderer*>(o)->sprite = address.empty() ? nullptr : Sprite::Load(address);
    };
    AnimationBindings::Register(std::move(sprite));
}
