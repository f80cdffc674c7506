/*
 * Turns the first confirmed tap into a sound and the start of the hand-over.
 */
#include "shell/home/SelectionScreenPlayButton.h"

#include "platform/core/Log.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeSelectionToggleController.h"

void SelectionScreenPlayButton::Reflect(ClassBuilder<SelectionScreenPlayButton>& t) {
    t.Base<TouchPlayButton>();
}

void SelectionScreenPlayButton::OnTapped() {
    // Another PerformAnimMethod would start a second hand-over, with its own zoom and fade, beside
    // the first.
    if (playButtonTapped) return;
    LogSink::Info("PlayButtonMethod");
    playButtonTapped = true;
    ShellServices::PlaySound(_playButtonClip);
    if (HomeSelectionToggleController* c = HomeSelectionToggleController::instance()) c->PerformAnimMethod();
}
