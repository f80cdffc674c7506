#include "platform/app/EngineModules.h"
#include "platform/audio/AudioDevice.h"

AppModule AudioModule() {
    return {
        .name = "audio",
        .init =
            [](const CommandLine&) {
                if (!Application::IsHeadless()) AudioDevice::Open();
                return true;  // a machine without sound still runs the game, silently
            },
        .shutdown = [] { AudioDevice::Close(); },
    };
}
