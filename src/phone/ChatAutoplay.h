#pragma once
#include <vector>

#include "autoplay/TabAutoplayHook.h"

class Button;
class DinoChat;

// `--autoplay Chat`: posts three pictures from the picker and waits for the dinosaur to answer.
class ChatAutoplay : public TabAutoplayHook {
public:
    Ref<DinoChat> chat;
    std::vector<Ref<Button>> pictures;  // picker buttons to press, in order

    Routine Play() override;

    static void Reflect(ClassBuilder<ChatAutoplay>& t);
};
