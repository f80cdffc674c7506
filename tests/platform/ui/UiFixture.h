#pragma once
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/input/VirtualFinger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "support/Harness.h"

// Writes the press callbacks it gets as "Object:Callback" into one shared list.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool logEnterExit = false;
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(PointerEventData&) override {
        if (logEnterExit) Add("Enter");
    }
    void OnPointerExit(PointerEventData&) override {
        if (logEnterExit) Add("Exit");
    }
    void Add(const std::string& what) { Events().push_back(Name() + ":" + what); }
    static std::vector<std::string>& Events() {
        static std::vector<std::string> e;
        return e;
    }
    static std::vector<std::string> Take() {
        auto e = Events();
        Events().clear();
        return e;
    }
};

// The same for drags, into the same list (an object with one takes drags away from its parents).
class DragLog : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
    void Add(const std::string& what) { PointerLog::Events().push_back(Name() + ":" + what); }
};

// A clean world with a screen, an event system and a full-screen canvas scaled from 720x1280.
struct UiFixture {
    explicit UiFixture(int width = 720, int height = 1280) {
        Screen::SetSize(width, height);
        PointerLog::Events().clear();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeCanvas("Canvas", 0);
    }
    ~UiFixture() { Screen::SetSize(720, 1280); }

    SceneObject* MakeCanvas(const std::string& name, int sortingOrder, float match = 0) {
        SceneObject* c = SceneObject::CreateWith<RectTransform>(name);
        auto* scaler = c->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        c->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        c->GetComponent<Canvas>()->UpdateRectTransform();
        return c;
    }

    // A rectangle anchored at its parent's lower-left corner: `r` is in the parent's units
    // from that corner (screen pixels under a 720-wide canvas).
    static SceneObject* Box(SceneObject* parent, const std::string& name, Rect r) {
        SceneObject* o = SceneObject::CreateWith<RectTransform>(name, parent->GetTransform());
        auto* rt = Rt(o);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return o;
    }
    static SceneObject* ImageBox(SceneObject* parent, const std::string& name, Rect r, bool log = true) {
        SceneObject* o = Box(parent, name, r);
        o->AddComponent<UIImage>();
        if (log) o->AddComponent<PointerLog>();
        return o;
    }
    static RectTransform* Rt(SceneObject* o) { return dynamic_cast<RectTransform*>(o->GetTransform()); }

    // Frames: a press is seen in the frame after it is queued.
    void Down(Vector2 p) { finger.Down(p), h.Step(); }
    void Move(Vector2 p) { finger.Move(p), h.Step(); }
    void Up(Vector2 p) { finger.Up(p), h.Step(); }
    void Tap(Vector2 p) { Down(p), Up(p); }
    // A finger moved in `steps` frames from `from` to `to`, then lifted.
    void Drag(Vector2 from, Vector2 to, int steps = 6, bool lift = true) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        if (lift) Up(to);
    }

    Harness h;
    VirtualFinger finger;
    SceneObject* canvas = nullptr;
};
