#include "minigames/find-the-difference/WrongSelectHandler.h"

#include "minigames/find-the-difference/FindTheDifference.h"
#include "shell/gamehost/GameScreenHandler.h"

void WrongSelectHandler::Reflect(ClassBuilder<WrongSelectHandler>& t) {
    (void)t;
}

void WrongSelectHandler::OnPointerDown(PointerEventData&) {
    if (FindTheDifference::isCompleted) return;
    if (GameScreenHandler* g = GameScreenHandler::Instance()) g->PlayWrongSound();
}
