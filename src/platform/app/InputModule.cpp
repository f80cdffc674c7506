// The input module of the program: the window's events go to SdlInput (touches are then
// assembled in the frame's input step), and the script and recording flags.
#include "platform/app/EngineModules.h"
#include "platform/app/Window.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"

AppModule InputModule() {
    return {
        .name = "input",
        .flags = {{"--script", "FILE",
                   "play an input script (tap X Y, drag, wait, key back, screenshot, quit)"},
                  {"--record", "FILE", "write this run's touches as an input script"}},
        .init =
            [](const CommandLine& cl) {
                Window::SetEventSink(SdlInput::HandleEvent);
                InputScriptPlayer::takeScreenshot = Renderer::RequestScreenshot;
                InputScriptPlayer::quit = Application::RequestQuit;
                if (cl.Has("--script")) {
                    auto script = InputScript::Load(cl.Get("--script"));
                    if (!script) return false;
                    InputScriptPlayer::Start(std::move(*script));
                }
                if (cl.Has("--record") && !InputRecorder::Start(cl.Get("--record"))) return false;
                return true;
            },
        .shutdown =
            [] {
                InputRecorder::Stop();
                Window::SetEventSink(nullptr);
            },
    };
}
