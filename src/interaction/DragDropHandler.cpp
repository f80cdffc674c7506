/*
 * Forwards the start, movement and end of a drag to the matching callback, skipping callbacks that
 * are not set.
 */
#include "interaction/DragDropHandler.h"

void DragDropHandler::OnBeginDrag(PointerEventData& e) {
    if (OnStart) OnStart(nullptr, Vector3(e.position, 0));
}

void DragDropHandler::OnDrag(PointerEventData& e) {
    if (OnDragUpdate) OnDragUpdate(nullptr, Vector3(e.position, 0));
}

void DragDropHandler::OnEndDrag(PointerEventData& e) {
    if (OnComplete) OnComplete(nullptr, Vector3(e.position, 0));
}
