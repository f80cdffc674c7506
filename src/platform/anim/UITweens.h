#pragma once
#include "platform/anim/Tween.h"

class RectTransform;
class Graphic;
class CanvasGroup;

// Tweens of UI components: anchored positions of rectangles, colours and alphas of images and
// labels (any Graphic), alphas of canvas groups. Each is bound to the component it changes.
namespace Tween {

TweenHandle AnchorMove(RectTransform* rect, Vector2 end, float duration);
TweenHandle AnchorMoveX(RectTransform* rect, float end, float duration);
TweenHandle AnchorMoveY(RectTransform* rect, float end, float duration);

// The graphic's colour (alpha included) or its alpha alone.
TweenHandle FadeColor(Graphic* graphic, Color end, float duration);
TweenHandle Fade(Graphic* graphic, float alpha, float duration);
TweenHandle Fade(CanvasGroup* group, float alpha, float duration);

}  // namespace Tween
