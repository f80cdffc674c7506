/*
 * Passes pointer callbacks on to code listeners and to the events wired in content. Both kinds go
 * through Raise, which runs the matching listeners in the order they were added and then the
 * event.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/core/ClassDB.h"

int EventTrigger::AddListener(EventTriggerType type, Callback callback) {
    _entries.push_back({_nextId, type, std::move(callback)});
    return _nextId++;
}

void EventTrigger::RemoveListener(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

// Works on a copy of the list, so callbacks may add or remove listeners: one added now waits for
// the next event, one removed now may still be called in this pass. `event` is a field of this
// trigger, so it must not be touched once a callback has destroyed the trigger.
void EventTrigger::Raise(EventTriggerType type, Event<>& event, PointerEventData& e) {
    Ref<EventTrigger> self(this);
    auto entries = _entries;
    for (const Entry& entry : entries) {
        if (entry.type == type && entry.callback) entry.callback(e);
        if (!self) return;
    }
    event.Invoke();
}

void EventTrigger::Reflect(ClassBuilder<EventTrigger>& t) {
    t.Field("onPointerDown", &EventTrigger::onPointerDown)
        .Field("onPointerUp", &EventTrigger::onPointerUp)
        .Field("onPointerClick", &EventTrigger::onPointerClick)
        .Field("onPointerEnter", &EventTrigger::onPointerEnter)
        .Field("onPointerExit", &EventTrigger::onPointerExit)
        .Field("onBeginDrag", &EventTrigger::onBeginDrag)
        .Field("onDrag", &EventTrigger::onDrag)
        .Field("onEndDrag", &EventTrigger::onEndDrag);
}
