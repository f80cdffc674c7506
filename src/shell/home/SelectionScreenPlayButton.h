#pragma once
#include "shell/home/TouchPlayButton.h"

// The selection scene's play button on the home screen: one confirmed tap per scene load starts
// the hand-over to the selection screen, in the scene, without a switch.
class SelectionScreenPlayButton : public TouchPlayButton {
public:
    bool playButtonTapped = false;

    static void Reflect(ClassBuilder<SelectionScreenPlayButton>& t);

protected:
    void OnTapped() override;
};
