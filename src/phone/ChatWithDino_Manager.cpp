#include "phone/ChatWithDino_Manager.h"

#include "framework/SoundManager.h"
#include "shell/gamehost/GameScreenHandler.h"

void ChatWithDino_Manager::Reflect(ClassBuilder<ChatWithDino_Manager>& t) {
    t.Base<DinoChat>().Field("bgMusic", &ChatWithDino_Manager::bgMusic);
}

void ChatWithDino_Manager::Awake() {
    LoadPictures();
    if (SoundManager* sm = SoundManager::Instance(); sm && bgMusic) sm->PlayBgMusic(bgMusic);
}

void ChatWithDino_Manager::OnEnable() {
    _revealListener =
        GameScreenHandler::OnSceneReveal.AddListener(Ref<Object>(this), [this] { OnRevealed(); });
}

void ChatWithDino_Manager::OnDisable() {
    GameScreenHandler::OnSceneReveal.RemoveListener(_revealListener);
}

void ChatWithDino_Manager::Start() {
    StartRoutine(FirstFrame());
}

Routine ChatWithDino_Manager::FirstFrame() {
    co_await Wait::Until([] { return SoundManager::Instance() != nullptr; });
    if (GameScreenHandler* game = GameScreenHandler::Instance()) game->SetUpperPanelColor(_upperPanelColor);
    StartReply(0);
    SetUpPicker();
    _pickerReady = true;
    // The reveal may have come while this waited for the sound player.
    if (_revealed) ScrollChatContent();
}

void ChatWithDino_Manager::OnRevealed() {
    _revealed = true;
    if (_pickerReady) ScrollChatContent();
}

void ChatWithDino_Manager::PlayReplySounds() {
    if (SoundManager* sm = SoundManager::Instance(); sm && replySound) sm->PlaySound(replySound, false);
}
