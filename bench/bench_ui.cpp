// Cost of the UI toolkit's per-frame work, by how big the UI is: hit tests, the layout pass,
// one frame of a finger scrolling a list of buttons, and a recycled list scrolling.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InfiniteScroll.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"

namespace {
// The cast gives null for an object whose transform is not a RectTransform, and the callers here
// use the result unchecked, so pass only objects made with CreateWith<RectTransform>.
RectTransform* Rt(SceneObject* o) {
    return dynamic_cast<RectTransform*>(o->GetTransform());
}

SceneObject* Canvas720() {
    SceneObject* c = SceneObject::CreateWith<RectTransform>("Canvas");
    c->AddComponent<CanvasScaler>();
    c->AddComponent<Canvas>();
    return c;
}

// A full-screen scroll view whose content is a grid of `n` 150x150 buttons, 4 across.
ScrollRect* ButtonGrid(int n) {
    SceneObject* canvas = Canvas720();
    SceneObject* view = SceneObject::CreateWith<RectTransform>("View", canvas->GetTransform());
    // Anchors at opposite corners with a zero size delta make the view exactly as large as its
    // parent canvas.
    Rt(view)->SetAnchorMin({0, 0});
    Rt(view)->SetAnchorMax({1, 1});
    Rt(view)->SetSizeDelta({0, 0});
    view->AddComponent<UIImage>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* content = SceneObject::CreateWith<RectTransform>("Content", view->GetTransform());
    // Stretched along the top edge with the pivot at the top, so when the fitter changes the
    // height the content grows downwards and its first row stays put.
    Rt(content)->SetAnchorMin({0, 1});
    Rt(content)->SetAnchorMax({1, 1});
    Rt(content)->SetPivot({0.5f, 1});
    Rt(content)->SetSizeDelta({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {24, 24};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 4;
    // The height follows the number of rows: 16 buttons make 4 rows, 4 * 150 + 3 * 24 = 672 units
    // before any padding, and 1000 buttons make 250 rows, 43,476 units.
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < n; ++i) {
        SceneObject* b = SceneObject::CreateWith<RectTransform>("Button", content->GetTransform());
        b->AddComponent<UIImage>();
        b->AddComponent<Button>();
    }
    scroll->content = Rt(content);
    // Lays the cells out before the caller starts timing. RaycastButtonGrid depends on this, as
    // its loop never runs a layout pass itself.
    Canvas::ForceUpdateCanvases();
    return scroll;
}

void RaycastButtonGrid(benchmark::State& state) {
    ResetBenchWorld();
    ButtonGrid(static_cast<int>(state.range(0)));
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so after the first pass its growth is no longer
        // part of the time.
        hits.clear();
        GraphicRaycaster::RaycastAll({300, 700}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // Counts one item per button, so a cost that grows in step with the button count shows the
    // same items per second for 16, 100 and 1000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ResetBenchWorld();
}
BENCHMARK(RaycastButtonGrid)->Arg(16)->Arg(100)->Arg(1000);

void LayoutPassButtonGrid(benchmark::State& state) {
    ResetBenchWorld();
    ScrollRect* scroll = ButtonGrid(static_cast<int>(state.range(0)));
    GridLayoutGroup* grid = scroll->content->Owner()->GetComponent<GridLayoutGroup>();
    int flip = 0;
    // The loop toggles flip between 1 and 0, so the column count goes 6, 4, 6, 4 and no pass finds
    // the layout it left behind.
    for (auto _ : state) {
        // A change that moves every cell: two columns wider, then back.
        grid->constraintCount = 4 + 2 * (flip ^= 1);
        UILayout::SetDirty();
        UILayout::Rebuild();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ResetBenchWorld();
}
BENCHMARK(LayoutPassButtonGrid)->Arg(16)->Arg(100)->Arg(1000);

// One frame of a finger dragging the grid: routing, the scroll, the layout pass.
void DragFrameButtonGrid(benchmark::State& state) {
    ResetBenchWorld();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    ScrollRect* scroll = ButtonGrid(static_cast<int>(state.range(0)));
    EventSystem* es = EventSystem::Current();
    // The finger goes down once, outside the timing, and is not lifted in the loop, so each
    // iteration is one more move of the same pointer, id 1.
    es->Process({{1, {300, 300}, PointerInput::Phase::Began}});
    float y = 300;
    for (auto _ : state) {
        // The finger climbs 7 a frame from 300 to 1203, the first value past 1200, then jumps back
        // to 300 in a single move, so one cycle takes 130 frames.
        y = y > 1200 ? 300 : y + 7;
        es->Process({{1, {300, y}, PointerInput::Phase::Moved}});
        // No game loop runs here, so the steps of a frame are made by hand: input first, then the
        // clock, the scroll and last the layout.
        Time::BeginFrame(1 / 60.f);
        scroll->LateUpdate();
        Canvas::ForceUpdateCanvases();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ResetBenchWorld();
}
BENCHMARK(DragFrameButtonGrid)->Arg(16)->Arg(100)->Arg(1000);

// A recycled list of `n` cells scrolled a little every frame.
void InfiniteScrollFrame(benchmark::State& state) {
    ResetBenchWorld();
    SceneObject* canvas = Canvas720();
    SceneObject* view = SceneObject::CreateWith<RectTransform>("View", canvas->GetTransform());
    Rt(view)->SetSizeDelta({600, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = Rt(SceneObject::CreateWith<RectTransform>("Content", view->GetTransform()));
    auto* list = view->AddComponent<InfiniteScroll>();
    list->cellTemplate.templ = Template::FromText(
        R"({ "name": "Cell", "components": [ { "type": "RectTransform", "sizeDelta": [600, 120] },
             { "type": "Image" }, { "type": "Button" } ] })",
        "Cell.json");
    // The count and the template are set before Reinitialize, which is called once they are in
    // place.
    list->totalCount = static_cast<int>(state.range(0));
    list->Reinitialize();
    // The furthest scroll that still fills the 1000-unit view: 119,000 for 1000 cells and
    // 11,999,000 for 100,000. Both are below 2^24, so a float still holds each step of 37 exactly.
    float pos = 0, end = list->totalCount * 120.f - 1000;
    for (auto _ : state) {
        // A step of 37 is under a third of a 120-unit cell, so a new cell comes into view about
        // every three frames; past the end the list jumps back to the top.
        pos = pos + 37 > end ? 0 : pos + 37;
        scroll->content->SetAnchoredPosition({0, pos});
        list->LateUpdate();
    }
    ResetBenchWorld();
}
// The view shows the same few cells at both sizes, so comparing the two times tells whether a
// frame's cost depends on the total count.
BENCHMARK(InfiniteScrollFrame)->Arg(1000)->Arg(100000);
}  // namespace

BENCHMARK_MAIN();
