#pragma once
#include "phone/DinoChat.h"

// The chat as the phone's chat tab: while it is shown the selection screen swaps its tab bar
// for the feature back button and takes the chat's colour, and the visit is reported as a game
// ("games_clicked" when it opens, "game_length" when it closes).
class ChatWithDino_SelectionScreenManager : public DinoChat {
public:
    AudioClipPtr replyExplosionSound;
    static constexpr const char* GAME_NAME = "Chat_With_Animal_SelectionScreen";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<ChatWithDino_SelectionScreenManager>& t);

protected:
    void PlayReplySounds() override;

private:
    double _sessionStart = 0;
};
