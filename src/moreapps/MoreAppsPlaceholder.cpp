/*
 * Takes the player back to the home scene with a click sound, through a method published by name.
 */
#include "moreapps/MoreAppsPlaceholder.h"

#include "shell/ShellServices.h"

void MoreAppsPlaceholder::Reflect(ClassBuilder<MoreAppsPlaceholder>& t) {
    t.Method("GoToHomeScreen", &MoreAppsPlaceholder::GoToHomeScreen);
}

void MoreAppsPlaceholder::GoToHomeScreen() {
    ShellServices::PlaySound(CommonSound::ButtonClick);
    ShellServices::SwitchScene(GameScenes::HomeScene);
}
