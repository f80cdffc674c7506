#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Play and settings UI buttons of a home screen: play sounds its clip and opens the selection
// scene; settings asks the parental gate first.
class UiButtonClickHandler : public Component {
public:
    AudioClipPtr _playButtonClip;

    void OnClickSettingsButton();
    void OnClickPlayButton();

    static void Reflect(ClassBuilder<UiButtonClickHandler>& t);
};
