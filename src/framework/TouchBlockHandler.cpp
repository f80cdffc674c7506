#include "framework/TouchBlockHandler.h"

#include "platform/core/ClassDB.h"
#include "platform/input/Input.h"

void TouchBlockHandler::Reflect(ClassBuilder<TouchBlockHandler>& t) {
    t.Field("touchBlockPanel", &TouchBlockHandler::touchBlockPanel)
        .Method("BlockTouch", &TouchBlockHandler::BlockTouch);
}

void TouchBlockHandler::Start() {
    BlockTouch(false);
}

void TouchBlockHandler::OnDestroy() {
    if (_blocked) Input::SetTouchBlocked(false);
}

void TouchBlockHandler::BlockTouch(bool value) {
    _blocked = value;
    if (touchBlockPanel) touchBlockPanel->SetActive(value);
    Input::SetTouchBlocked(value);
}

bool TouchBlockHandler::IsTouchEnabled() const {
    return touchBlockPanel ? touchBlockPanel->ActiveSelf() : _blocked;
}
