/*
 * Handles the home scene's buttons: play switches the scene directly, while settings and store
 * links go through a parental gate whose callback does the opening. Both gated paths set
 * isParentalGateOpen before they show the gate.
 */
#include "shell/home/MainScreenHandler.h"

#include "framework/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/system/UrlOpener.h"
#include "shell/ShellServices.h"
#include "shell/home/MoreAppLinks.h"

void MainScreenHandler::Reflect(ClassBuilder<MainScreenHandler>& t) {
    t.Field("playButtonClip", &MainScreenHandler::playButtonClip)
        .Method("OnClickPlayButton", &MainScreenHandler::OnClickPlayButton)
        .Method("OnClickSettingsButton", &MainScreenHandler::OnClickSettingsButton)
        .Method("OpenMoreAppLink", &MainScreenHandler::OpenMoreAppLink);
}

void MainScreenHandler::OnClickPlayButton() {
    ShellServices::SwitchSceneAndWait(GameScenes::SelectionScene);
}

void MainScreenHandler::OnClickSettingsButton() {
    ShellServices::PlaySound(CommonSound::ButtonClick);
    // The play button under the gate must not take the grown-up's taps on the keypad.
    GameConstants::isParentalGateOpen = true;
    ShellServices::ShowParentalGate([] { ShellServices::ShowSettings(); });
}

void MainScreenHandler::OpenMoreAppLink(int index) {
    std::string link = MoreAppLinks::Get(index);
    // Checked before the gate, so a bad index such as 4 logs an error and no gate appears.
    if (link.empty()) {
        LogSink::Error("MainScreenHandler: there is no more-apps link " + std::to_string(index));
        return;
    }
    GameConstants::isParentalGateOpen = true;
    // The link is captured by value, because the callback can run after this method has returned.
    ShellServices::ShowParentalGate([link] { UrlOpener::Open(link); });
}
