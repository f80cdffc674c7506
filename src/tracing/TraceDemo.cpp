/*
 * Builds a demo figure from a template and drives it from on-screen controls. Start picks the
 * template, links the parts found inside the new figure and attaches the control listeners.
 * Progress then flows two ways: the sweep and SetFill change progress, which Update passes through
 * the filler to the input, while tracing by hand reports back through OnProgress into _fill. Start
 * has to run before the sweep or the stepping key can act, since both need the input it finds.
 */
#include "tracing/TraceDemo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIText.h"
#include "tracing/Background.h"
#include "tracing/GeometryContainer.h"
#include "tracing/TraceCanvasScaler.h"
#include "tracing/TraceFiller.h"
#include "tracing/TraceInput.h"
#include "tracing/TracePainter.h"

ENUM_NAMES(TraceDemo::ComponentsType, {"Canvas", TraceDemo::ComponentsType::Canvas},
           {"SpriteRenderer", TraceDemo::ComponentsType::SpriteRenderer},
           {"MeshRenderer", TraceDemo::ComponentsType::MeshRenderer})

bool FieldCodec<TraceDemo::DemoTraceComponents>::Read(const Json& j, TraceDemo::DemoTraceComponents& out,
                                                      LoadContext& ctx) {
    if (!j.IsObject())
        return ctx.Error(j, "expected { \"Type\": ..., \"Template\": \"templates/...\" }"), false;
    bool ok = true;
    // A missing key leaves the default in place. Because &= does not short-circuit, a bad Type
    // still lets Template be read, so errors in both are found in one pass.
    if (!j["Type"].IsNull()) ok &= FieldCodec<TraceDemo::ComponentsType>::Read(j["Type"], out.Type, ctx);
    if (!j["Template"].IsNull()) ok &= FieldCodec<TemplateRef>::Read(j["Template"], out.Template, ctx);
    return ok;
}

void Background::Reflect(ClassBuilder<Background>& t) {
    t.Field("BackgroundObject", &Background::BackgroundObject);
}

void TraceDemo::Reflect(ClassBuilder<TraceDemo>& t) {
    // The string "Background" stands for the member BackgroundToggle; the other strings match
    // their member names.
    t.Field("DemoComponents", &TraceDemo::DemoComponents)
        .Field("SelectedComponent", &TraceDemo::SelectedComponent)
        .Field("TraceFiller", &TraceDemo::TraceFiller)
        .Field("HideTutorial", &TraceDemo::HideTutorial)
        .Field("Restart", &TraceDemo::Restart)
        .Field("AutoFill", &TraceDemo::AutoFill)
        .Field("Cursor", &TraceDemo::Cursor)
        .Field("Background", &TraceDemo::BackgroundToggle)
        .Field("Follow", &TraceDemo::Follow)
        .Field("SliderText", &TraceDemo::SliderText)
        .Field("Tutorial", &TraceDemo::Tutorial)
        .Field("TutorialContainer", &TraceDemo::TutorialContainer)
        .Method("SetFill", &TraceDemo::SetFill)
        .Method("SetAutoFill", &TraceDemo::SetAutoFill)
        .Method("RestartScene", &TraceDemo::RestartScene)
        .Method("HideTutorialHint", &TraceDemo::HideTutorialHint);
}

void TraceDemo::Awake() {
    // The screen's refresh rate is not known here; 60 stands for it, and never below 30.
    Time::SetTargetFrameRate(std::max(60, 30));
}

void TraceDemo::Start() {
    Preferences& prefs = Preferences::Shared();
    // Keeps the count from before this run, so the hint test at the end of Start passes for stored
    // counts 0, 1 and 2. The new count is stored even if no figure can be made.
    runningCount = prefs.GetInt(RunningCount, 0);
    prefs.SetInt(RunningCount, runningCount + 1);

    const DemoTraceComponents* chosen = nullptr;
    // The first entry of the selected type that has a template wins; later duplicates are ignored.
    for (const auto& entry : DemoComponents)
        if (entry.Type == SelectedComponent && entry.Template) {
            chosen = &entry;
            break;
        }
    if (!chosen) {
        LogSink::Error("TraceDemo on '" + Name() + "': no figure template for the selected presentation");
        return;
    }
    demoObject = Instantiate(*chosen->Template.Get(), GetTransform());
    if (!demoObject) return;
    demoObject->SetActive(true);

    auto* painter = demoObject->GetComponentInChildren<TracePainter>(true);
    // The filler is a field of this component, not part of the new figure, so its painter and
    // container must be linked here.
    if (TraceFiller) {
        TraceFiller->TracePainter = painter;
        TraceFiller->GeometryContainer = demoObject->GetComponentInChildren<GeometryContainer>(true);
    }
    if (painter && Follow) painter->SetSetBrushAngleFollowPath(Follow->IsOn());
    input = demoObject->GetComponentInChildren<TraceInput>(true);
    if (input)
        input->OnProgress.AddListener(Ref<Object>(this), [this](float p) {
            // A progress report from the input replaces the shown value and cancels a SetFill that
            // Update has not applied yet.
            _fill = p;
            updateProgress = false;
        });
    background = demoObject->GetComponentInChildren<::Background>(true);
    if (auto* scaler = demoObject->GetComponentInChildren<TraceCanvasScaler>(true))
        scaler->Filler = TraceFiller;

    Ref<Object> self(this);
    if (HideTutorial) HideTutorial->onClick.AddListener(self, [this] { HideTutorialHint(); });
    if (Restart) Restart->onClick.AddListener(self, [this] { RestartScene(); });
    if (AutoFill) AutoFill->onValueChanged.AddListener(self, [this](bool on) { SetAutoFill(on); });
    if (Cursor) Cursor->onValueChanged.AddListener(self, [this](bool on) { ShowCursor(on); });
    if (BackgroundToggle)
        BackgroundToggle->onValueChanged.AddListener(self, [this](bool on) { ShowBackground(on); });
    if (Follow) Follow->onValueChanged.AddListener(self, [this](bool on) { SetFollow(on); });

    // The listeners are attached by now, so the hide button already works when the hint appears.
    if (runningCount < TutorialMaxShows) StartRoutine(ShowTutorial());
}

Routine TraceDemo::ShowTutorial() {
    _tutorialStarted = true;
    // Waiting for the end of the frame lets the new figure go through its first frame before the
    // brush position is read.
    co_await Wait::EndOfFrame();
    if (!Tutorial) co_return;
    Tutorial->SetActive(true);
    if (TutorialContainer && input && input->TracePainter) {
        if (Transform* brush = input->TracePainter->BrushObject.Get()) {
            Vector3 at = brush->Position();
            // On an overlay canvas the brush position is in screen pixels, so it is converted to
            // world space. The container keeps its own depth.
            if (input->TracePainter->IsCanvasOverlay())
                if (Camera* camera = Camera::Main()) at = camera->ScreenToWorldPoint({at.x, at.y, 0});
            TutorialContainer->SetPosition({at.x, at.y, TutorialContainer->Position().z});
        }
    }
    co_await Wait::Seconds(TutorialDuration);
    // The reference is tested again because the object may have gone during the wait.
    if (Tutorial) Tutorial->SetActive(false);
}

void TraceDemo::Update() {
    if ((updateFill || updateProgress) && TraceFiller && input) {
        if (updateFill) {
            // One full sweep takes 20 seconds. At either end the value is clamped and the
            // direction flips: 0.99 plus half a second is 1.015, which becomes 1, and the next
            // frame moves down again.
            progress += (moveForward ? Time::DeltaTime() : -Time::DeltaTime()) / DivideRatio;
            if (progress >= 1 || progress <= 0) {
                progress = std::clamp(progress, 0.f, 1.f);
                moveForward = !moveForward;
            }
        }
        // The filler turns the fraction into a piece and a point, and the input is set to the same
        // place so that the two stay in step.
        int piece = 0, point = 0;
        TraceFiller->UpdateProgress(progress, piece, point);
        input->SetProgress(piece, point);
        _fill = progress;
        updateProgress = false;
    }
    if (Input::GetKeyDown(KeyCode::Space)) Step();
}

void TraceDemo::Step() {
    if (!TraceFiller || !input) return;
    const int steps = static_cast<int>(geometrySteps.size());
    // The index starts at 1, so the first press goes to piece 2. The last entry means the whole
    // figure rather than a piece number; the press after it wraps round to the first entry.
    if (geometryIndex >= steps) geometryIndex = 0;
    if (geometryIndex == steps - 1) {
        int piece = 0, point = 0;
        TraceFiller->UpdateProgress(1, piece, point);
        input->SetProgress(piece, point);
        ++geometryIndex;
        return;
    }
    // A figure of fewer pieces than the steps name stops at its last piece.
    int pieces = 1;
    if (auto* container = TraceFiller->GeometryContainer.Get())
        pieces = std::max(1, static_cast<int>(container->SegmentsData.size()));
    // With 10 pieces, an entry of 11 becomes 9. Counting at least one piece keeps the result from
    // going below 0.
    const int g = std::min(geometrySteps[static_cast<size_t>(geometryIndex)], pieces - 1);
    TraceFiller->UpdateGeometryProgress(g);
    input->SetProgress(g, 0);
    ++geometryIndex;
}

void TraceDemo::SetFill(float v) {
    updateProgress = true;
    // Only the values change here, and Update applies them when the filler and input exist. The
    // text is a whole percentage with the fraction cut off, so 0.757 shows 75.
    progress = _fill = std::clamp(v, 0.f, 1.f);
    if (SliderText) SliderText->SetText(std::to_string(static_cast<int>(progress * 100)));
}

void TraceDemo::SetAutoFill(bool on) {
    updateFill = on;
    // Input is off during the sweep so that a finger and the sweep do not both move the figure.
    if (input) input->SetEnabled(!on);
}

void TraceDemo::ShowCursor(bool on) {
    if (input && input->TracePainter && input->TracePainter->BrushObject)
        input->TracePainter->BrushObject->Owner()->SetActive(on);
}

void TraceDemo::ShowBackground(bool on) {
    if (background && background->BackgroundObject) background->BackgroundObject->SetActive(on);
}

void TraceDemo::SetFollow(bool on) {
    if (!input || !input->TracePainter) return;
    input->TracePainter->SetSetBrushAngleFollowPath(on);
    // Turning following off would leave the brush at its last angle, so it is set back to the
    // identity rotation (w comes first).
    if (!on)
        if (Transform* brush = input->TracePainter->BrushObject.Get())
            brush->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void TraceDemo::HideTutorialHint() {
    if (Tutorial) Tutorial->SetActive(false);
}

void TraceDemo::RestartScene() {
    // Loads the active scene again by its build index; without an active scene nothing happens.
    if (Scene* scene = SceneManager::ActiveScene()) SceneManager::LoadScene(scene->BuildIndex());
}
