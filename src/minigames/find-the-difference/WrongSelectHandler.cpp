#include "minigames/find-the-difference/WrongSelectHandler.h"

#include "minigames/find-the-difference/FindTheDifference.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "shell/gamehost/GameScreenHandler.h"

void WrongSelectHandler::Reflect(ClassBuilder<WrongSelectHandler>& t) {
    (void)t;
}

void WrongSelectHandler::OnPointerDown(PointerEventData&) {
    if (FindTheDifference::isCompleted) return;
    if (GameScreenHandler* g = GameScreenHandler::Instance()) g->PlayWrongSound();
    // The picture answers the finger too: a small wobble, never one on top of another (a punch
    // started mid-punch would take the swollen size for the picture's own).
    Transform* picture = GetTransform();
    if (!Tweens::IsTweening(picture)) Tween::PunchScale(picture, Vector3(0.04f, 0.04f, 0), 0.3f, 6);
}
