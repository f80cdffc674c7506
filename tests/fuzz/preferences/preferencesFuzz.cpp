// Whatever a prefs.json holds, reading it never crashes, and the file a save writes afterwards
// reads back whole, with nothing dropped and no error.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/system/Files.h"
#include "platform/system/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        std::string f = "/dev/shm/toyphone-fuzz-prefs-" + std::to_string(::getpid());
        Files::CreateDirectories(f);
        LogSink::SetConsoleEnabled(false);
        std::atexit([] {
            std::filesystem::remove_all("/dev/shm/toyphone-fuzz-prefs-" + std::to_string(::getpid()));
        });
        return f;
    }();
    static int errors = 0;
    static const int listener = LogSink::AddListener([](LogLevel level, const std::string&) {
        if (level == LogLevel::Error) ++errors;
    });
    (void)listener;
    const std::string path = folder + "/prefs.json";
    if (!Files::WriteText(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    Preferences prefs(path);
    prefs.SetInt("fuzz", 1);  // writes a fresh file out of what was read
    errors = 0;
    Preferences again(path);
    if (errors != 0 || again.GetInt("fuzz") != 1) std::abort();
    return 0;
}
