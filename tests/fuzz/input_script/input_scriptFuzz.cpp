// Every line either becomes a command or counts as a bad line; a command written out reads back
// as the same command.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (LogSink::SetConsoleEnabled(false), true);
    (void)quiet;
    InputScript s =
        InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
    for (const InputCommand& c : s.commands) {
        InputScript back = InputScript::Parse(InputScript::Format(c), "back.script");
        if (back.commands.size() != 1 || back.commands[0].kind != c.kind) std::abort();
    }
    return 0;
}
