#pragma once
#include <map>
#include <vector>

#include "coloring/bynumber/ColorByNumberData.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"

class ColoringManager;
class UIImage;

// A colour-by-number picture: every area belongs to one numbered colour; the child picks a
// colour button and taps areas, an area takes the chosen colour only if it is its own, and the
// picture is complete when every area has its colour. The colouring engine in the children
// (bucket mode) grows one region from each area's marker, in order, so region k is area k.
//
// Only taps that start a fill are judged: a tap on an outline, on an area that is filling or
// while every fill slot is taken changes nothing and raises nothing, so an area never counts
// as coloured while it is still white.
class ColorByNumberManager : public Component {
public:
    std::vector<ColorByNumberData> _colorData;
    TemplateRef _button;  // a Button with an Image, a text label inside, a highlight as first child
    Ref<Transform> _buttonParent;
    Event<> OnCorrectColor;
    Event<> OnIncorrectColor;
    Event<> OnGameComplete;

    ColoringManager* Engine() const { return _coloringManager.Get(); }
    int CurrentColorIndex() const { return _current; }
    Color CurrentColor(int area) const;
    Color TargetColor(int area) const;
    int AreaCount() const { return static_cast<int>(_targetColors.size()); }
    bool Complete() const { return _gameCompleteInvoked; }
    // The colour buttons, in colour order, once made.
    const std::vector<Ref<SceneObject>>& Buttons() const { return _buttons; }
    // As a tap on colour button i.
    void ChooseColor(int i);

    void Awake() override;
    void Start() override;
    static void Reflect(ClassBuilder<ColorByNumberManager>& t);

private:
    void OnTap();
    void OnFillComplete();

    Ref<ColoringManager> _coloringManager;
    int _current = 0;
    std::map<int, Color> _targetColors;
    std::map<int, Color> _currentColors;
    Ref<UIImage> _highlight;
    std::vector<Ref<SceneObject>> _buttons;
    bool _gameCompleteInvoked = false;
};
