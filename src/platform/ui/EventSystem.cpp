/*
 * Turns a frame's touches into calls on scene objects. RouteFrame updates the canvases, takes the
 * most recently enabled system, has the installed source fill a pointer list and hands that to
 * Process. For a pointer it follows, Process raycasts at the new position and then runs Press if
 * it has just begun, Move, Drag, and Release if it has ended, in that order. What lasts between
 * frames is one PointerEventData per pointer id in _pointers; the steps work on a local copy,
 * which is written back while the touch goes on.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/ClassDB.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicRaycaster.h"

namespace {
// Enabled systems in the order they were enabled, so the last live one is current. Being a static
// inside a function, the list is built at first use, whatever the order in which other statics are
// set up.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> s;
    return s;
}

PointerInput::Phase PhaseOf(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return PointerInput::Phase::Began;
        case TouchPhase::Moved:
            return PointerInput::Phase::Moved;
        case TouchPhase::Stationary:
            return PointerInput::Phase::Stationary;
        case TouchPhase::Ended:
            return PointerInput::Phase::Ended;
        case TouchPhase::Canceled:
            return PointerInput::Phase::Canceled;
    }
    // Reached only by a value outside the enumerators. Treating it as cancelled ends the touch
    // without a click.
    return PointerInput::Phase::Canceled;
}

// The frame's touches as the input module assembled them (blocked fingers already left out).
void InputTouches(std::vector<PointerInput>& out) {
    for (const Touch& t : Input::Touches()) out.push_back({t.fingerId, t.position, PhaseOf(t.phase)});
}

// The installed pointer source, starting as the input module's touches. SetPointerSource and
// ResetAll assign through the returned reference.
EventSystem::PointerSource& Source() {
    static EventSystem::PointerSource s = InputTouches;
    return s;
}

// Orders the hits of one raycaster: higher sorting layer first, then higher order, and only on a
// tie in both the nearer hit.
bool WorldHitBefore(const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.distance < b.distance;
}

}  // namespace

// Drops references to destroyed systems before looking at the back of the list, so a dead entry
// can't hide a live system enabled earlier. Null when none is left.
EventSystem* EventSystem::Current() {
    auto& s = Systems();
    std::erase_if(s, [](const Ref<EventSystem>& r) { return !r; });
    return s.empty() ? nullptr : s.back().Get();
}

// An empty function puts the input module's touches back, so RouteFrame never calls an empty
// source.
void EventSystem::SetPointerSource(PointerSource source) {
    Source() = source ? std::move(source) : InputTouches;
}

void EventSystem::OnEnable() {
    Systems().emplace_back(this);
}

// When a handler disables the system in the middle of Process, the touches can't be cancelled at
// once, because Process is still working on them; the flag makes it do so after its loop. The
// system leaves the list right away in both cases, so Current falls back to the one enabled before
// it.
void EventSystem::OnDisable() {
    if (_processing)
        _cancelPending = true;
    else
        CancelAll();
    std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

// With the default of 10, a screen 1440 pixels wide gives 10 * 1440 / 720 = 20 pixels.
float EventSystem::DragThreshold() const {
    return pixelDragThreshold * static_cast<float>(Screen::Width()) / 720.f;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

// Any negative id asks about all touches, not just -1. An id that was not routed in the latest
// Process call gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId >= 0) {
        auto it = _overUI.find(pointerId);
        return it != _overUI.end() && it->second;
    }
    return std::any_of(_overUI.begin(), _overUI.end(), [](auto& p) { return p.second; });
}

// Appends to `out` without clearing it. UI hits come first, then each raycaster's hits as a block,
// blocks going by descending priority. A hit from a higher-priority raycaster therefore precedes
// one from a lower, whatever their sorting layers.
void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    GraphicRaycaster::RaycastAll(screen, out);
    std::vector<RaycastResult> world;
    std::vector<BaseRaycaster*> raycasters = BaseRaycaster::All();
    std::stable_sort(raycasters.begin(), raycasters.end(),
                     [](BaseRaycaster* a, BaseRaycaster* b) { return a->Priority() > b->Priority(); });
    for (BaseRaycaster* r : raycasters) {
        size_t from = world.size();
        r->Raycast(screen, world);
        // Sorts only the part this raycaster has just added; sorting the whole list would mix the
        // priority blocks.
        std::stable_sort(world.begin() + static_cast<long>(from), world.end(), WorldHitBefore);
    }
    out.insert(out.end(), world.begin(), world.end());
}

void EventSystem::Process(const std::vector<PointerInput>& pointers) {
    // Handlers get a copy of a touch's state and may do anything, disabling this system included
    // (then the touches are cancelled once the current step is over). Members are only touched
    // again after checking that this system still exists.
    Ref<EventSystem> self(this);
    // While this is set, OnDisable leaves the cancelling to the end of this call.
    _processing = true;
    // Cleared at the start and not when a touch ends, so a touch that ended this frame can still
    // be asked about until the next call.
    _overUI.clear();
    std::vector<int> seen;
    std::vector<RaycastResult> hits;
    for (const PointerInput& p : pointers) {
        // The pointers skipped here need no handling of their own: the check after the loop
        // cancels everything still tracked.
        if (!IsActiveAndEnabled()) break;
        seen.push_back(p.pointerId);
        bool began = p.phase == PointerInput::Phase::Began;
        bool ended = p.phase == PointerInput::Phase::Ended || p.phase == PointerInput::Phase::Canceled;
        auto known = _pointers.find(p.pointerId);
        if (!began && known == _pointers.end()) {
            // A touch already down when this system started gets nothing, not even its end.
            std::erase(_ignored, p.pointerId);
            if (!ended) _ignored.push_back(p.pointerId);
            continue;
        }
        std::erase(_ignored, p.pointerId);
        // A second Began for an id that is still tracked means its end never arrived. The old
        // touch is taken out of the map and ended as cancelled before the new one starts from a
        // blank state.
        if (began && known != _pointers.end()) {
            PointerEventData stale = known->second;
            _pointers.erase(known);
            Release(stale, true);
            if (!self) return;
        }
        PointerEventData d = began ? PointerEventData{} : _pointers[p.pointerId];
        d.pointerId = p.pointerId;
        // A new touch has no earlier position, so its delta is zero; otherwise it is the movement
        // since the last routed frame.
        d.delta = began ? Vector2(0, 0) : p.position - d.position;
        d.position = p.position;
        hits.clear();
        RaycastAll(p.position, hits);
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        d.pointerCurrentRaycast.screenPosition = p.position;
        _overUI[p.pointerId] = !hits.empty() && hits.front().isUI;
        // Stored before any handler runs, so that GetPointerData called from a handler already
        // finds this touch with its new position and hit.
        _pointers[p.pointerId] = d;
        if (began) Press(d);
        if (!self) return;
        if (IsActiveAndEnabled()) Move(d);
        if (!self) return;
        if (IsActiveAndEnabled()) Drag(d);
        if (!self) return;
        if (ended && IsActiveAndEnabled()) {
            // Removed before Release, so handlers of the end no longer find the touch among the
            // tracked ones, and a CancelAll from one of them can't end it twice.
            _pointers.erase(p.pointerId);
            Release(d, p.phase == PointerInput::Phase::Canceled);
            if (!self) return;
        } else if (_pointers.count(p.pointerId)) {
            _pointers[p.pointerId] = d;
        }
    }
    // Cleared before the remaining releases, so that a handler disabling the system from here on
    // cancels at once.
    _processing = false;
    // The flag also covers a system that was disabled and enabled again within one step: its
    // touches are cancelled all the same.
    if (_cancelPending || !IsActiveAndEnabled()) {
        _cancelPending = false;
        CancelAll();
        return;
    }
    // Touches that vanished without an end (the window lost focus) end without a click.
    std::vector<PointerEventData> vanished;
    // Collected first and released in a second loop, since handlers may change the map and would
    // upset the iteration.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        vanished.push_back(it->second);
        it = _pointers.erase(it);
    }
    std::erase_if(_ignored, [&](int id) { return std::find(seen.begin(), seen.end(), id) == seen.end(); });
    for (auto& d : vanished) {
        Release(d, true);
        if (!self) return;
    }
}

// The touches are copied out and the map emptied before the first handler runs, so a nested call
// finds nothing to end a second time. If a handler destroys this system, the touches left get no
// callbacks.
void EventSystem::CancelAll() {
    std::vector<PointerEventData> pointers;
    for (auto& [id, d] : _pointers) pointers.push_back(d);
    _pointers.clear();
    Ref<EventSystem> self(this);
    for (auto& d : pointers) {
        Release(d, true);
        if (!self) return;
    }
}

// Starts a touch: picks the objects that own the press and the drag, then sends enter, down and
// potential-drag callbacks in that order. The fields of the system are not used after the first
// callback, so a handler may destroy it.
void EventSystem::Press(PointerEventData& d) {
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    SceneObject* over = d.pointerCurrentRaycast.Object();
    // Everything this system remembers is settled before any handler runs.
    SceneObject* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over);
    bool takesDown = pressed != nullptr;
    // Without a down handler, the nearest click handler still becomes the pressed object, so that
    // Release can match it; it gets no OnPointerDown, which is what takesDown remembers.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::UnscaledTime();
    // The gap runs from press to press. Presses on one object at 1.0, 1.2 and 1.6 seconds count 1,
    // 2 and 1, since the last gap of 0.4 is over the limit. A press on nothing counts 1.
    if (pressed && pressed == _lastPress.Get() && now - _lastPressTime < MultiClickTime)
        ++_clickCount;
    else
        _clickCount = 1;
    _lastPress = pressed;
    _lastPressTime = now;
    d.clickCount = _clickCount;
    d.clickTime = now;
    d.lastPress = d.pointerPress;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // The enter and exit callbacks below may destroy the pressed object; the reference is tested
    // before the down call.
    Ref<SceneObject> overRef(over), pressedRef(pressed);
    EnterExit(d, over);
    if (takesDown && pressedRef)
        ExecuteEvents::Execute<IPointerDownHandler>(pressedRef.Get(), d, &IPointerDownHandler::OnPointerDown);
    if (d.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.Get(), d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a touch: up, then either a click or a drop, then end of drag, then exits. A drop needs a
// running drag and no click. `canceled` suppresses only the click and the drop, so handlers that
// saw a press or a drag begin still see it end.
void EventSystem::Release(PointerEventData& d, bool canceled) {
    SceneObject* pressed = d.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
    SceneObject* over = d.pointerCurrentRaycast.Object();
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    pressed = d.pointerPress.Get();  // the up handler may have destroyed it
    // The nearest click handler under the release point must be the pressed object itself. Drag
    // clears pointerPress when another object takes the drag, which also rules the click out.
    if (!canceled && pressed && pressed == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick);
    else if (!canceled && d.dragging && d.pointerDrag)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.dragging && d.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
    // With no new object the chain is empty, so everything still hovered gets its exit.
    EnterExit(d, nullptr);
}

// Runs each frame, also for a finger at rest, because objects can move beneath it.
void EventSystem::Move(PointerEventData& d) {
    EnterExit(d, d.pointerCurrentRaycast.Object());
}

// Does nothing for a touch without a drag handler or without movement this frame. The threshold is
// measured from the press position, not per frame, so slow movement adds up.
void EventSystem::Drag(PointerEventData& d) {
    if (!d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        Vector2 moved = d.position - d.pressPosition;
        float t = DragThreshold();
        // Compares squared lengths, which saves the root: with a threshold of 10, a move of (6, 7)
        // gives 85 < 100 and waits, (8, 7) gives 113 and starts. A handler that clears
        // useDragThreshold lets the first movement start the drag.
        if (d.useDragThreshold && glm::dot(moved, moved) < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    if (d.pointerPress && d.pointerPress.Get() != d.pointerDrag.Get()) {
        // The drag belongs to something else (a scroll view): the press is over, without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag);
}

// Brings the hovered list in line with the object now under the pointer and its ancestors. Going
// from A to B, both directly under a root P, the list is {A, P} and the chain {B, P}: A gets an
// exit, P is kept without a callback, B gets an enter, and the list becomes {B, P}.
void EventSystem::EnterExit(PointerEventData& d, SceneObject* newEnter) {
    if (newEnter && d.pointerEnter.Get() == newEnter) return;
    // Handlers may destroy objects on either chain, so both are held by reference.
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = newEnter; o; o = o->Parent()) chain.emplace_back(o);
    auto inChain = [&chain](const SceneObject* o) {
        return std::any_of(chain.begin(), chain.end(),
                           [o](const Ref<SceneObject>& r) { return r.Get() == o; });
    };
    // Exits deepest first, to everything hovered that the new object is not inside.
    std::vector<Ref<SceneObject>> hovered = std::move(d.hovered);
    d.hovered.clear();
    std::vector<Ref<SceneObject>> kept;
    for (auto& h : hovered) {
        if (!h) continue;
        if (inChain(h.Get()))
            kept.push_back(h);
        else
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), d, &IPointerExitHandler::OnPointerExit);
    }
    d.pointerEnter = newEnter;
    for (auto& c : chain) {
        SceneObject* o = c.Get();
        if (!o) continue;
        bool already =
            std::any_of(kept.begin(), kept.end(), [o](const Ref<SceneObject>& k) { return k.Get() == o; });
        if (!already)
            ExecuteEvents::Execute<IPointerEnterHandler>(o, d, &IPointerEnterHandler::OnPointerEnter);
        // Ancestors that were kept are added again too, so the list ends up in chain order,
        // deepest first, as the exits need it.
        d.hovered.push_back(c);
    }
}

void EventSystem::Reflect(ClassBuilder<EventSystem>& t) {
    t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// The canvases are updated even in a frame without an event system; the source is asked only when
// there is one to take the pointers.
void EventSystem::RouteFrame() {
    Canvas::ForceUpdateCanvases();
    EventSystem* es = EventSystem::Current();
    if (!es) return;
    std::vector<PointerInput> pointers;
    Source()(pointers);
    es->Process(pointers);
}

// Calls no handlers. A system that is still enabled is not listed again until its next OnEnable.
void EventSystem::ResetAll() {
    Systems().clear();
    Source() = InputTouches;
}
