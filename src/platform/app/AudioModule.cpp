#include <thread>

#include "platform/app/EngineModules.h"
#include "platform/audio/AudioDevice.h"

namespace {
// Opening the sound card can take a good part of a second (the sound server answers, the driver
// probes): it happens beside the splash, not before it. Until it is open the mixer's null device
// keeps time, as on a machine without sound.
std::thread gOpening;
}  // namespace

AppModule AudioModule() {
    return {
        .name = "audio",
        .init =
            [](const CommandLine&) {
                if (!Application::IsHeadless()) gOpening = std::thread([] { AudioDevice::Open(); });
                return true;  // a machine without sound still runs the game, silently
            },
        .shutdown =
            [] {
                if (gOpening.joinable()) gOpening.join();
                AudioDevice::Close();
            },
    };
}
