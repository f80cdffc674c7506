// --trace-audio: a log line for every clip asked to play, with its game time, so that a script
// or a reviewer can check what a child hears without listening.
#include <cstdio>
#include <memory>

#include "platform/app/EngineModules.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Log.h"

namespace {
std::unique_ptr<AudioRecorder> gTrace;

std::string Describe(const AudioPlay& p) {
    char head[64];
    std::snprintf(head, sizeof head, "audio: %.3f s ", p.time);
    std::string line = head + p.clip + " on '" + p.source + "'";
    char volume[32];
    std::snprintf(volume, sizeof volume, " volume %.2f", p.volume);
    line += volume;
    if (p.oneShot) line += " one-shot";
    if (p.loop) line += " loop";
    if (p.mute) line += " muted";
    return line;
}

}  // namespace

AppModule AudioTraceModule() {
    return {
        .name = "audio-trace",
        .flags = {{"--trace-audio", "", "log every clip played, with its game time"}},
        .init =
            [](const CommandLine& cl) {
                if (!cl.Has("--trace-audio")) return true;
                gTrace = std::make_unique<AudioRecorder>();
                // Only the trace is wanted; the kept list would grow for the whole run.
                gTrace->onPlay = [](const AudioPlay& p) {
                    LogSink::Info(Describe(p));
                    gTrace->Clear();
                };
                return true;
            },
        .shutdown = [] { gTrace.reset(); },
    };
}
