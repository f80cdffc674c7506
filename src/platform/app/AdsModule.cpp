/*
 * Describes the ads module: two flags, and a start-up step that hands both values to the desktop
 * ad SDK. If the SDK refuses them, the accepted words are logged and the program stops.
 */
#include "platform/ads/DesktopAdSdk.h"
#include "platform/app/EngineModules.h"
#include "platform/core/Log.h"

AppModule AdsModule() {
    return {
        .name = "ads",
        .flags =
            {{"--ads", "MODE",
              "the desktop ad stand-in: null (every load finds no ad; the default) or placeholder (house "
              "ads drawn by the app); it never uses the network"},
             {"--consent", "MODE",
              "the desktop consent stand-in: not-required (the default) or required (the settings panel "
              "then offers its ad privacy button)"}},
        .init =
            [](const CommandLine& cl) {
                // A flag that was not given arrives as an empty string.
                if (DesktopAdSdk::Configure(cl.Get("--ads"), cl.Get("--consent"))) return true;
                LogSink::Error("--ads wants null or placeholder and --consent not-required or required");
                return false;
            },
    };
}
