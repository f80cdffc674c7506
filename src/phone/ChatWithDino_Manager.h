#pragma once
#include "phone/DinoChat.h"

// The chat as an activity of the grid: its own music, the game screen's top bar in the chat's
// colour, the dinosaur's opening answer, and the picker sliding into view when the scene shows.
class ChatWithDino_Manager : public DinoChat {
public:
    AudioClipPtr bgMusic;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<ChatWithDino_Manager>& t);

protected:
    void PlayReplySounds() override;

private:
    Routine FirstFrame();
    void OnRevealed();
    bool _pickerReady = false;
    bool _revealed = false;
    int _revealListener = -1;
};
