/*
 * Declares a component that takes eight pointer callbacks and hands each to Raise with its type
 * and its matching event. Since handlers are found by interface, an enabled trigger takes all
 * eight, even those nobody listens to. The search up the parents therefore stops at it: a trigger
 * inside a scroll view gets the drags in place of the view.
 */
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventHandlers.h"

template <class T>
class ClassBuilder;

// Tells code listeners apart in the one shared list; the content events need no type, having a
// field each.
enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    PointerEnter,
    PointerExit,
    BeginDrag,
    Drag,
    EndDrag
};

// Pointer callbacks as events, for objects whose behaviour is wired in content or added by code
// at run time (a picture that starts and ends strokes on press and release).
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // These carry no pointer data; code that needs the position or the click count uses
    // AddListener.
    Event<> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit, onBeginDrag, onDrag,
        onEndDrag;

    using Callback = std::function<void(PointerEventData&)>;
    // A code listener that sees the pointer; returns an id for RemoveListener.
    int AddListener(EventTriggerType type, Callback callback);
    // An id that is unknown or already removed changes nothing.
    void RemoveListener(int id);

    void OnPointerDown(PointerEventData& e) override {
        Raise(EventTriggerType::PointerDown, onPointerDown, e);
    }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, onPointerUp, e); }
    void OnPointerClick(PointerEventData& e) override {
        Raise(EventTriggerType::PointerClick, onPointerClick, e);
    }
    void OnPointerEnter(PointerEventData& e) override {
        Raise(EventTriggerType::PointerEnter, onPointerEnter, e);
    }
    void OnPointerExit(PointerEventData& e) override {
        Raise(EventTriggerType::PointerExit, onPointerExit, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, onBeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, onDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, onEndDrag, e); }

    static void Reflect(ClassBuilder<EventTrigger>& t);

private:
    // A listener with the one type it answers to. An empty callback is kept but skipped by Raise.
    struct Entry {
        int id;
        EventTriggerType type;
        Callback callback;
    };
    void Raise(EventTriggerType type, Event<>& event, PointerEventData& e);

    std::vector<Entry> _entries;
    // Counts up and is not reused after a removal, so an old id can't remove a newer listener. Ids
    // start at 1.
    int _nextId = 1;
};
