// The program's composition: the engine's and the game's types, then the modules in the order they
// start (and the reverse order they stop), then the frame loop (platform/app/FrameLoop.cpp).
#include "Game.h"
#include "autoplay/Autoplayer.h"
#include "moreapps/MoreAppsHandler.h"
#include "phone/camera/CameraModule.h"
#include "platform/app/Application.h"
#include "platform/app/Engine.h"
#include "platform/app/EngineModules.h"
#include "platform/app/Window.h"

int main(int argc, char** argv) {
    RegisterEngineTypes();
    RegisterGameTypes();
    return Application::Main(argc, argv,
                             {
                                 Window::Module(),    // window and GL, or offscreen; --size, --screenshot
                                 AudioTraceModule(),  // --trace-audio
                                 InputModule(),       // window events, --script, --record
                                 AudioModule(),       // the sound device
                                 AdsModule(),         // --ads, --consent
                                 CameraModule(),      // --camera, --gallery-dir
                                 MoreAppsHandler::Module(),  // --more-apps-url
                                 Autoplayer::Module(),       // --autoplay
                             });
}
