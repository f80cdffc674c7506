/*
 * Covers tweens and animator clips that write to renderers: colour and alpha fades on a sprite and
 * a text, and a clip that swaps sprites while it fades. Both tests step to a chosen time and read
 * the renderer's fields there.
 */
#include <gtest/gtest.h>

#include "AnimatorRig.h"
#include "platform/anim/RenderTweens.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

TEST(RenderTween, SpriteAndTextFades) {
    Harness h(0.1f);
    auto* sprite = SceneObject::Create("Star")->AddComponent<SpriteRenderer>();
    auto* text = SceneObject::Create("Label")->AddComponent<TextRenderer>();
    int done = 0;
    // This tween drives alpha too, towards 1. The fade below is newer and hides that until it ends
    // at 0.5 s; from then on the alpha written here shows again.
    Tween::FadeColor(sprite, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
    Tween::Fade(sprite, 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        ++done;
    });  // newer: writes alpha last
    Tween::Fade(text, 0.5f, 1).SetEase(Ease::Linear);
    h.Step(5);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4);
    EXPECT_EQ(sprite->color.a, 0.f);
    EXPECT_NEAR(text->color.a, 0.75f, 1e-4);
    h.Step(5);
    EXPECT_EQ(sprite->color, Color(0, 0, 1, 1)) << "the colour tween goes on after the alpha one ended";
    EXPECT_EQ(text->color.a, 0.5f);
    EXPECT_EQ(done, 1);
}

TEST(RenderTween, ClipsSwapSpritesAndFadeRenderers) {
    AnimatorRig r(R"({ "states": [ { "name": "Blink", "clip": { "length": 0.4, "curves": [
        { "path": "Glow", "property": "SpriteRenderer.sprite", "keys": [[0, "art/ui/settings.png"], [0.2, "art/ui/button_close.png"]] },
        { "path": "Glow", "property": "SpriteRenderer.alpha", "keys": [[0, 1], [0.4, 0]] } ] } } ] })");
    auto* glow = r.glow->AddComponent<SpriteRenderer>();  // after the state was entered
    r.anim->Play("Blink", 0, 0);
    r.h.Step();
    ASSERT_TRUE(glow->sprite);
    auto first = glow->sprite;
    EXPECT_EQ(glow->color.a, 1.f);
    // The first step still showed time 0. Two more reach 0.2 s, where the second sprite key lies
    // and alpha is half way from 1 to 0.
    r.h.Step(2);
    ASSERT_TRUE(glow->sprite);
    EXPECT_NE(glow->sprite, first);
    EXPECT_NEAR(glow->color.a, 0.5f, 1e-4);
    EXPECT_TRUE(r.h.Errors().empty());
}
