/*
 * Answers a confirmed tap with the button's sound, then switches to the selection scene.
 */
#include "shell/home/HomescreenPlayBtn.h"

#include "shell/ShellServices.h"

void HomescreenPlayBtn::Reflect(ClassBuilder<HomescreenPlayBtn>& t) {
    t.Base<TouchPlayButton>();
}

void HomescreenPlayBtn::OnTapped() {
    ShellServices::PlaySound(_playButtonClip);
    ShellServices::SwitchSceneAndWait(GameScenes::SelectionScene);
}
