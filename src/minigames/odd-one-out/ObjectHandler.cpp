/*
 * Turns a tap on one picture into a right or a wrong answer. The game handler marks the odd cell
 * through isOdd and decides when taps count; the cell raises the matching event and answers a
 * wrong tap by itself.
 */
#include "minigames/odd-one-out/ObjectHandler.h"

#include "minigames/odd-one-out/OddOneOutHandler.h"
#include "platform/anim/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/gamehost/GameScreenHandler.h"

void ObjectHandler::Reflect(ClassBuilder<ObjectHandler>& t) {
    t.Field("isOdd", &ObjectHandler::isOdd)
        .Field("circle", &ObjectHandler::circle)
        .Field("objectSprite", &ObjectHandler::objectSprite)
        .Field("OnCorrectClick", &ObjectHandler::OnCorrectClick)
        .Field("OnWrongClick", &ObjectHandler::OnWrongClick);
}

void ObjectHandler::ChangeObjectSprite(std::shared_ptr<Sprite> sprite) {
    if (objectSprite) objectSprite->sprite = std::move(sprite);
}

void ObjectHandler::OnPointerClick(PointerEventData&) {
    OddOneOutHandler* game = OddOneOutHandler::Instance();
    // Closed from the moment the odd picture is found until the next grid is dealt.
    if (!game || !game->canClickTheObject) return;
    // The first accepted tap ends the hand tutorial, whether it is right or wrong.
    if (game->isTutoOn) game->HideHandTutorial();
    if (isOdd) {
        OnCorrectClick.Invoke();
        return;
    }
    ++_wrongTaps;
    OnWrongClick.Invoke();
    if (GameScreenHandler* screen = GameScreenHandler::Instance()) screen->PlayWrongSound();
    Shake();
}

void ObjectHandler::Shake() {
    Transform* t = GetTransform();
    // The end callback sets the rotation to exactly zero, so a cell laid out with a tilt of its
    // own would lose it after a shake.
    Tween::PunchRotation(t, {0, 0, 30}, ShakeSeconds, 10, 5).SetEase(Ease::InOutSine).OnComplete([t] {
        t->SetLocalEulerAngles({0, 0, 0});
    });
}
