#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas;
class Material;
class RectTransform;
class UIDrawContext;
template <class T>
class ClassBuilder;

// Something a canvas draws in a rectangle (images, text). It takes touches while
// `raycastTarget` is set, also when fully transparent: an invisible full-screen graphic is how a
// panel swallows every touch under it.
//
// The colour a graphic is drawn with is its own colour times a tint that buttons and toggles
// fade (so that a pressed button darkens without losing its colour) times the alpha of the canvas
// groups above it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // null: the default sprite material

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Fades the tint (colour and alpha, or alpha alone) over `duration` seconds of unscaled time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color TintColor() const;

    // Whether a point (in this graphic's local rectangle space) counts as a hit.
    virtual bool IsRaycastLocationValid(Vector2 local) const;
    // Draws this graphic; `tint` holds the canvas groups' alpha and the transition tint.
    virtual void Draw(UIDrawContext& /*ctx*/, Color /*tint*/) {}

    void Awake() override;

    static void Reflect(ClassBuilder<Graphic>& t);

private:
    struct Fade {
        Color from, to;
        double start = 0;
        float duration = 0;
        bool unscaled = true;
        Color At(double unscaledNow, double scaledNow) const;
    };
    Fade _colorFade{Color::White(), Color::White()};
    Fade _alphaFade{Color::White(), Color::White()};
};
