#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// The UI buttons of the separate home scene: play, settings (behind the parental gate) and the
// links to the maker's other apps (behind the parental gate).
class MainScreenHandler : public Component {
public:
    AudioClipPtr playButtonClip;

    void OnClickPlayButton();
    void OnClickSettingsButton();
    // Store link `index` of the fixed cross-promotion list; an index outside it does nothing.
    void OpenMoreAppLink(int index);

    static void Reflect(ClassBuilder<MainScreenHandler>& t);
};
