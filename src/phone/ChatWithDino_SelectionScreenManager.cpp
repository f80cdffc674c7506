#include "phone/ChatWithDino_SelectionScreenManager.h"

#include "platform/core/Time.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameAnalytics.h"
#include "shell/selection/SelectionScreenHandler.h"

void ChatWithDino_SelectionScreenManager::Reflect(ClassBuilder<ChatWithDino_SelectionScreenManager>& t) {
    t.Base<DinoChat>().Field("replyExplosionSound",
                             &ChatWithDino_SelectionScreenManager::replyExplosionSound);
}

void ChatWithDino_SelectionScreenManager::Awake() {
    LoadPictures();
}

void ChatWithDino_SelectionScreenManager::OnEnable() {
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) {
        s->ChangesForDifferentScreens(true);
        s->ChangeNotificationPanelColor(_upperPanelColor);
    }
    GameAnalytics::GamesClicked(GAME_NAME);
    _sessionStart = Time::UnscaledTimeD();
}

void ChatWithDino_SelectionScreenManager::OnDisable() {
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) {
        s->ChangesForDifferentScreens(false);
        s->ChangeNotificationPanelToOriginal();
    }
    GameAnalytics::GameLength(Time::UnscaledTimeD() - _sessionStart, GAME_NAME);
}

void ChatWithDino_SelectionScreenManager::Start() {
    StartReply(0);
    SetUpPicker();
    ScrollChatContent();
}

void ChatWithDino_SelectionScreenManager::PlayReplySounds() {
    ShellServices::PlaySound(replySound);
    ShellServices::PlaySound(replyExplosionSound);
}
