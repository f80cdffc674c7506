// The audio module's clips as assets: "Audios" locations load through the clip cache, so a clip
// named by an asset and by a template field is one object.
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"

namespace {
struct RegisterAudioClipLoader {
    RegisterAudioClipLoader() {
        Assets::RegisterLoader(AssetType::AudioClip, [](const ResourceLocation& l) -> std::shared_ptr<void> {
            return AudioClips::Get(l.file);
        });
    }
} gRegister;
}  // namespace
