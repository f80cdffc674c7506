// The input module of the program: the window's events go to SdlInput (touches are then
// assembled in the frame's input phase, Input.cpp), and the script and recording flags.
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/SdlInput.h"
#include "platform/render/Renderer.h"

namespace {
CommandLineFlag gScriptFlag("--script", "FILE",
                            "play an input script (tap X Y, drag, wait, key back, screenshot, quit)");
CommandLineFlag gRecordFlag("--record", "FILE", "write this run's touches as an input script");

AppModuleRegistration gModule({
    .name = "input",
    .order = 20,
    .init =
        [](const CommandLine& cl) {
            Window::SetEventSink(SdlInput::HandleEvent);
            InputScriptPlayer::takeScreenshot = Renderer::RequestScreenshot;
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
});
}  // namespace
