/*
 * Each pointer event is forwarded to its own std::function slot as a null object and the event
 * position with z added. An empty slot is skipped, because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "interaction/PointerClickHandler.h"

#include "platform/core/Log.h"

void PointerClickHandler::OnPointerClick(PointerEventData& e) {
    LogSink::Warning("OnPointerClick");
    if (OnClick) OnClick(nullptr, Vector3(e.position, 0));
}

void PointerClickHandler::OnPointerDown(PointerEventData& e) {
    LogSink::Warning("OnPointerDown");
    if (OnDown) OnDown(nullptr, Vector3(e.position, 0));
}

void PointerClickHandler::OnPointerUp(PointerEventData& e) {
    LogSink::Warning("OnPointerUp");
    if (OnUp) OnUp(nullptr, Vector3(e.position, 0));
}

void PointerClickHandler::OnPointerEnter(PointerEventData& e) {
    if (OnEnter) OnEnter(nullptr, Vector3(e.position, 0));
}
