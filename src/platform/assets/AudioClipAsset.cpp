// The audio module's clips as assets: "Audios" locations load through the clip cache, so a clip
// named by an asset and by a template field is one object.
#include "platform/assets/AssetLoaders.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"

void RegisterAudioClipLoader() {
    Assets::RegisterLoader(AssetType::AudioClip, [](const ResourceLocation& l) -> std::shared_ptr<void> {
        return AudioClips::Get(l.file);
    });
}
