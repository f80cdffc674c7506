/*
 * Plays clips through the PluginManager singleton, plain or with variation. Configured events
 * arrive with a content path, which the ByName methods turn into a clip through AudioClips before
 * handing it to the public pair. With no PluginManager the request is silently dropped.
 */
#include "shell/blocks/MiniGameAudioHandler.h"

#include "framework/PluginManager.h"

void MiniGameAudioHandler::Reflect(ClassBuilder<MiniGameAudioHandler>& t) {
    // The bound names differ from the C++ ones: an event calling "PlaySound" reaches
    // PlaySoundByName, so its argument is a path, not a clip.
    t.Method("PlaySound", &MiniGameAudioHandler::PlaySoundByName)
        .Method("PlaySoundWithVariation", &MiniGameAudioHandler::PlaySoundWithVariationByName);
}

void MiniGameAudioHandler::PlaySound(const AudioClipPtr& clip) {
    if (PluginManager* pm = PluginManager::Instance()) pm->PlaySound(clip);
}

void MiniGameAudioHandler::PlaySoundWithVariation(const AudioClipPtr& clip) {
    if (PluginManager* pm = PluginManager::Instance()) pm->PlaySoundWithVariation(clip);
}

void MiniGameAudioHandler::PlaySoundByName(std::string clipPath) {
    PlaySound(AudioClips::Get(clipPath));
}

void MiniGameAudioHandler::PlaySoundWithVariationByName(std::string clipPath) {
    PlaySoundWithVariation(AudioClips::Get(clipPath));
}
