#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class Background;
class Button;
class TraceFiller;
class TraceInput;
class Toggle;
class UIText;

// The driver screen of one figure: it makes the figure in one of its presentations, wires its
// input, painter and filler together and offers the grown-up's controls: an automatic sweep
// back and forth, a fill value that shows and sets the progress, toggles for the brush, the
// background and the brush turning, restart, a stepping key (space), and a first-run hint.
class TraceDemo : public Component {
public:
    struct DemoTraceComponents {
        enum class ComponentsType : int32_t { Canvas = 0, SpriteRenderer = 1, MeshRenderer = 2 };
        ComponentsType Type = ComponentsType::SpriteRenderer;
        TemplateRef Template;
    };
    using ComponentsType = DemoTraceComponents::ComponentsType;

    static constexpr float DivideRatio = 20.f;
    static constexpr float TutorialDuration = 5.f;
    static constexpr int TutorialMaxShows = 3;
    static inline const std::string RunningCount = "RunningCount";

    std::vector<DemoTraceComponents> DemoComponents;
    ComponentsType SelectedComponent = ComponentsType::SpriteRenderer;
    Ref<::TraceFiller> TraceFiller;
    Ref<Button> HideTutorial, Restart;
    Ref<Toggle> AutoFill, Cursor, BackgroundToggle, Follow;
    Ref<UIText> SliderText;
    Ref<SceneObject> Tutorial;
    Ref<Transform> TutorialContainer;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The fill control moved to v (0..1): the figure follows at the next frame.
    void SetFill(float v);
    float FillValue() const { return _fill; }
    void SetAutoFill(bool on);
    void ShowCursor(bool on);
    void ShowBackground(bool on);
    void SetFollow(bool on);
    void HideTutorialHint();
    void RestartScene();

    SceneObject* DemoObject() const { return demoObject.Get(); }
    TraceInput* Input() const { return input.Get(); }
    float ProgressValue() const { return progress; }
    bool TutorialStarted() const { return _tutorialStarted; }

    static void Reflect(ClassBuilder<TraceDemo>& t);

private:
    Routine ShowTutorial();
    void Step();

    Ref<SceneObject> demoObject;
    Ref<TraceInput> input;
    Ref<::Background> background;
    float progress = 0;
    float _fill = 0;
    int runningCount = 0;
    bool updateFill = false;
    bool updateProgress = false;
    bool moveForward = true;
    bool _tutorialStarted = false;
    int geometryIndex = 1;
    std::array<int, 12> geometrySteps{0, 2, 5, 9, 11, 14, 17, 20, 23, 29, 32, 33};
};

template <>
struct FieldCodec<TraceDemo::DemoTraceComponents> {
    static bool Read(const Json& j, TraceDemo::DemoTraceComponents& out, LoadContext& ctx);
};
