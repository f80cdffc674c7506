/*
 * Checks that tweens and animation clips can drive UI state: anchored positions, colours, alphas
 * and audio volume. A Harness built with 0.1 s frames supplies the clock, so five steps are half
 * of a one-second tween or clip. The tests first look at the halfway values, where easing and
 * start values show, and in the tween test at the end values too. Tweens sit in one shared
 * registry, from which they can be stopped by component or by object.
 */
#include <gtest/gtest.h>

#include "AnimatorRig.h"
#include "platform/anim/AudioTweens.h"
#include "platform/anim/UITweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

TEST(UITween, AnchoredMovesColourAndAlphaFadesAndVolume) {
    Harness h(0.1f);
    SceneObject* panel = SceneObject::CreateWith<RectTransform>("Panel");
    auto* rect = static_cast<RectTransform*>(panel->GetTransform());
    rect->SetAnchoredPosition({0, -400});
    auto* image = panel->AddComponent<UIImage>();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* label = SceneObject::CreateWith<RectTransform>("Label", rect)->AddComponent<UIText>();
    auto* source = panel->AddComponent<AudioSource>();
    source->SetVolume(1);
    int done = 0;

    Tween::AnchorMoveY(rect, 0, 1).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
    Tween::FadeColor(image, Color(1, 0, 0, 0.5f), 1).SetEase(Ease::Linear);
    Tween::Fade(label, 0, 1).SetEase(Ease::Linear);
    Tween::Fade(group, 0.2f, 1).SetEase(Ease::Linear);
    Tween::Fade(source, 0, 1).SetEase(Ease::Linear);
    h.Step(5);
    // The tween runs from -400 to 0, so what remains at half time is -400 times one minus the
    // eased share. OutBack overshoots, so the label of a halfway point would not be -200 here.
    EXPECT_NEAR(rect->AnchoredPosition().y, -400 * (1 - Easing::Evaluate(Ease::OutBack, 0.5f)), 1e-2);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-4);
    // Alpha goes from 1 to the target 0.5 and is 0.75 halfway; the group below goes from 1 to 0.2
    // and passes 0.6.
    EXPECT_NEAR(image->color.a, 0.75f, 1e-4);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(group->Alpha(), 0.6f, 1e-4);
    EXPECT_NEAR(source->Volume(), 0.5f, 1e-4);
    h.Step(5);
    // After ten frames the comparisons are exact: a finished tween must leave its target value
    // itself, not an interpolated value close to it.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(image->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(label->color.a, 0.f);
    EXPECT_EQ(group->Alpha(), 0.2f);
    EXPECT_EQ(source->Volume(), 0.f);
    EXPECT_EQ(done, 1);
}

TEST(UITween, KillingAGraphicsTweensLeavesTheOthers) {
    Harness h(0.1f);
    SceneObject* panel = SceneObject::CreateWith<RectTransform>("Panel");
    auto* image = panel->AddComponent<UIImage>();
    auto* group = panel->AddComponent<CanvasGroup>();
    Tween::Fade(image, 0, 1);
    Tween::Fade(group, 0, 1);
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_TRUE(Tweens::IsTweening(group));
    // Killing by object reaches tweens on its components. The count is 1 because the image's tween
    // is already gone.
    EXPECT_EQ(Tweens::Kill(panel), 1);
}

TEST(UITween, ClipsAnimateUIColoursAlphasAndAnchoredPositions) {
    Harness h(0.1f);
    SceneObject* root = SceneObject::CreateWith<RectTransform>("Popup");
    auto* group = root->AddComponent<CanvasGroup>();
    SceneObject* badge = SceneObject::CreateWith<RectTransform>("Badge", root->GetTransform());
    auto* image = badge->AddComponent<UIImage>();
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(
        AnimatorRig::Parse(R"({ "states": [ { "name": "Show", "clip": { "length": 1, "curves": [
        { "property": "CanvasGroup.alpha", "keys": [[0, 0], [1, 1]] },
        { "path": "Badge", "property": "Image.color", "keys": [[0, "#FF000000"], [1, "#FFFFFFFF"]] },
        { "path": "Badge", "property": "Image.fillAmount", "interpolation": "stepped", "keys": [[0, 0], [0.5, 1]] },
        { "path": "Badge", "property": "Image.sprite", "keys": [[0, ""], [0.3, "art/ui/settings.png"]] },
        { "path": "Badge", "property": "RectTransform.anchoredPosition.y", "keys": [[0, -100], [1, 0]] } ] } } ] })",
                           nullptr));
    h.Step();
    EXPECT_FALSE(image->sprite);
    // The first step shows the clip at time 0, so these five bring it to 0.5 s.
    h.Step(5);  // 0.5 s
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-4);
    // The colour keys put alpha in the last pair: it runs from 00 to FF and is 0.5 here.
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    EXPECT_EQ(image->FillAmount(), 1.f);
    EXPECT_TRUE(image->sprite);
    EXPECT_NEAR(static_cast<RectTransform*>(badge->GetTransform())->AnchoredPosition().y, -50.f, 1e-3);
    EXPECT_TRUE(h.Errors().empty());
}
