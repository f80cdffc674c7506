#pragma once
#include "platform/anim/Tween.h"

class SpriteRenderer;
class TextRenderer;

// Colour and alpha fades of world renderers; each is bound to the renderer it changes.
namespace Tween {

TweenHandle FadeColor(SpriteRenderer* renderer, Color end, float duration);
TweenHandle Fade(SpriteRenderer* renderer, float alpha, float duration);
TweenHandle FadeColor(TextRenderer* renderer, Color end, float duration);
TweenHandle Fade(TextRenderer* renderer, float alpha, float duration);

}  // namespace Tween
