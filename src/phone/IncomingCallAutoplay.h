#pragma once
#include "autoplay/TabAutoplayHook.h"

class Button;
class ReceiveCalling_Manager;

// `--autoplay IncomingCall`: waits on the grid, without touching anything, until an animal
// rings, answers it, listens to the hello and ends the call.
class IncomingCallAutoplay : public TabAutoplayHook {
public:
    Ref<ReceiveCalling_Manager> incoming;
    Ref<Button> answerButton;
    Ref<Button> endButton;

    Routine Play() override;

    static void Reflect(ClassBuilder<IncomingCallAutoplay>& t);
};
