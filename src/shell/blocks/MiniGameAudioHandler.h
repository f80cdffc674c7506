#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Lets configured events play sound effects: content names the clip by its content path.
class MiniGameAudioHandler : public Component {
public:
    void PlaySound(const AudioClipPtr& clip);
    void PlaySoundWithVariation(const AudioClipPtr& clip);

    static void Reflect(ClassBuilder<MiniGameAudioHandler>& t);

private:
    void PlaySoundByName(std::string clipPath);
    void PlaySoundWithVariationByName(std::string clipPath);
};
