/*
 * Runs a colour-by-number picture on top of a ColoringManager found among the children. Awake
 * flattens the markers of all colours into one list of seed points, and the position in that list
 * is the area number used by the colour maps and by Address. Start makes the paint buttons and
 * listens to the engine; from then on a tap sets the brush and the recorded colour, and a finished
 * fill checks whether the picture is complete.
 */
#include "coloring/bynumber/ColorByNumberManager.h"

#include "coloring/ColoringManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

void ColorByNumberManager::Reflect(ClassBuilder<ColorByNumberManager>& t) {
    t.Field("_colorData", &ColorByNumberManager::_colorData)
        .Field("_button", &ColorByNumberManager::_button)
        .Field("_buttonParent", &ColorByNumberManager::_buttonParent)
        .Field("OnCorrectColor", &ColorByNumberManager::OnCorrectColor)
        .Field("OnIncorrectColor", &ColorByNumberManager::OnIncorrectColor)
        .Field("OnGameComplete", &ColorByNumberManager::OnGameComplete)
        .Method("ChooseColor", &ColorByNumberManager::ChooseColor);
}

// An area number that was never registered reads as white, the same as an unpainted area.
Color ColorByNumberManager::CurrentColor(int area) const {
    auto it = _currentColors.find(area);
    return it == _currentColors.end() ? Color::White() : it->second;
}

Color ColorByNumberManager::TargetColor(int area) const {
    auto it = _targetColors.find(area);
    return it == _targetColors.end() ? Color::White() : it->second;
}

void ColorByNumberManager::Awake() {
    _coloringManager = GetComponentInChildren<ColoringManager>(true);
    if (!_coloringManager) {
        LogSink::Error("ColorByNumberManager on '" + Name() + "': no ColoringManager among its children");
        return;
    }
    _coloringManager->UseFixedPoints = true;
    int k = 0;
    for (const ColorByNumberData& d : _colorData)
        for (const Ref<Transform>& marker : d.ColorAreas) {
            // A missing marker still adds a point, at the origin, because skipping it would shift
            // the number of each area after it.
            const Vector3 p = marker ? marker->Position() : Vector3(0);
            if (!marker)
                LogSink::Error("ColorByNumberManager on '" + Name() + "': area " + std::to_string(k) +
                               " has no marker");
            _coloringManager->Points.push_back({p.x, p.y});
            _targetColors[k] = d.Color;
            _currentColors[k] = Color::White();
            ++k;
        }
}

void ColorByNumberManager::Start() {
    for (size_t i = 0; i < _colorData.size(); ++i) {
        // Address is a running sum of the area counts: colours with 3, 2 and 4 areas start at 0, 3
        // and 5. The first entry keeps the value it was loaded with.
        if (i > 0)
            _colorData[i].Address =
                _colorData[i - 1].Address + static_cast<int>(_colorData[i - 1].ColorAreas.size());
        SceneObject* button =
            _button ? Instantiate(*_button.Get(), _buttonParent ? _buttonParent.Get() : GetTransform())
                    : nullptr;
        if (!button) continue;
        _buttons.push_back(button);
        if (auto* label = button->GetComponentInChildren<UIText>()) label->SetText(_colorData[i].Number);
        if (auto* image = button->GetComponent<UIImage>()) image->color = _colorData[i].Color;
        UIImage* highlight = button->ChildCount() > 0 ? button->Child(0)->GetComponent<UIImage>() : nullptr;
        // The button's first child serves as the highlight, black for the chosen paint and white
        // for the rest; the first paint starts chosen.
        if (highlight) highlight->color = i == 0 ? Color::Black() : Color::White();
        if (i == 0) _highlight = highlight;
        if (auto* b = button->GetComponent<Button>())
            b->onClick.AddListener(Ref<Object>(this), [this, i] { ChooseColor(static_cast<int>(i)); });
    }
    if (ColoringManager* engine = _coloringManager.Get()) {
        engine->OnPointerDownEvent.AddListener(Ref<Object>(this), [this] { OnTap(); });
        engine->OnBucketFillComplete.AddListener(Ref<Object>(this), [this] { OnFillComplete(); });
    }
    _current = 0;
}

void ColorByNumberManager::ChooseColor(int i) {
    // Refusing bad numbers here keeps _current a valid index for OnTap, which checks only that the
    // list is not empty.
    if (i < 0 || i >= static_cast<int>(_colorData.size())) return;
    // The old highlight must be cleared before _highlight is pointed at the new button.
    if (_highlight) _highlight->color = Color::White();
    SceneObject* button = i < static_cast<int>(_buttons.size()) ? _buttons[i].Get() : nullptr;
    _highlight = button && button->ChildCount() > 0 ? button->Child(0)->GetComponent<UIImage>() : nullptr;
    if (_highlight) _highlight->color = Color::Black();
    _current = i;
}

void ColorByNumberManager::OnTap() {
    ColoringManager* engine = _coloringManager.Get();
    if (!engine || _colorData.empty()) return;
    const int k = engine->GetMaskIndex();
    // A tap that hit no region or started no fill must not change the recorded colours or raise an
    // event.
    if (k < 0 || !engine->LastPointerDownStartedFill()) return;
    const ColorByNumberData& d = _colorData[static_cast<size_t>(_current)];
    // The areas of one colour are numbered consecutively, so a range test is enough. With Address
    // 3 and two areas, region 4 gives offset 1 and is right, while region 5 gives offset 2 and is
    // wrong.
    const int offset = k - d.Address;
    if (offset >= 0 && offset < static_cast<int>(d.ColorAreas.size())) {
        engine->CurrentBrushData.BrushColor = d.Color;
        // The colour is recorded at the tap, not when the fill ends.
        _currentColors[k] = _targetColors[k];
        engine->FillSpeed = 5;
        OnCorrectColor.Invoke();
    } else {
        // A wrong paint fills the area with the colour it already has, white if unpainted, so the
        // record stays as it is.
        engine->CurrentBrushData.BrushColor = CurrentColor(k);
        engine->FillSpeed = 10;
        OnIncorrectColor.Invoke();
    }
}

void ColorByNumberManager::OnFillComplete() {
    if (_gameCompleteInvoked) return;
    // One area that differs from its target is enough to wait for a later fill. An area whose
    // target is white matches from the start.
    for (const auto& [k, target] : _targetColors)
        if (!(CurrentColor(k) == target)) return;
    // Set before the event, so a fill completing inside a listener cannot raise it a second time.
    _gameCompleteInvoked = true;
    OnGameComplete.Invoke();
}
