/*
 * Answers the two button clicks, which Reflect exposes by name, by passing sound, gate and scene
 * change on to ShellServices.
 */
#include "shell/home/UiButtonClickHandler.h"

#include "framework/GameConstants.h"
#include "shell/ShellServices.h"

void UiButtonClickHandler::Reflect(ClassBuilder<UiButtonClickHandler>& t) {
    t.Field("_playButtonClip", &UiButtonClickHandler::_playButtonClip)
        .Method("OnClickSettingsButton", &UiButtonClickHandler::OnClickSettingsButton)
        .Method("OnClickPlayButton", &UiButtonClickHandler::OnClickPlayButton);
}

void UiButtonClickHandler::OnClickSettingsButton() {
    ShellServices::PlaySound(CommonSound::ButtonClick);
    // Set before the gate is asked for, so that TouchPlayButton::Ignoring() already holds scene
    // touches back.
    GameConstants::isParentalGateOpen = true;
    ShellServices::ShowParentalGate([] { ShellServices::ShowSettings(); });
}

void UiButtonClickHandler::OnClickPlayButton() {
    ShellServices::PlaySound(_playButtonClip);
    ShellServices::SwitchSceneAndWait(GameScenes::SelectionScene);
}
