#pragma once
#include "shell/home/TouchPlayButton.h"

// The separate home scene's play button: a confirmed tap opens the selection scene. The switch
// blocks touches, so a second tap while it runs is not seen.
class HomescreenPlayBtn : public TouchPlayButton {
public:
    static void Reflect(ClassBuilder<HomescreenPlayBtn>& t);

protected:
    void OnTapped() override;
};
