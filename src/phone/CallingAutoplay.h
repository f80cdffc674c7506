#pragma once
#include <vector>

#include "autoplay/TabAutoplayHook.h"

class AnimalCalling_Manager;
class Button;

// `--autoplay Calling`: dials a number on the pad, calls, waits for the animal to answer and
// say hello, and ends the call with the end button.
class CallingAutoplay : public TabAutoplayHook {
public:
    Ref<AnimalCalling_Manager> calling;
    std::vector<Ref<Button>> keys;  // the pad's keys, 0 to 9
    Ref<Button> callButton;
    Ref<Button> endButton;

    Routine Play() override;

    static void Reflect(ClassBuilder<CallingAutoplay>& t);
};
