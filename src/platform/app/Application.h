#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

// A module the program starts before the first scene and stops after the last frame (window and
// renderer, input, audio device, autoplay). Modules start in the order main lists them and stop
// in the reverse order.
struct AppModule {
    std::string name;
    std::vector<CommandLine::Flag> flags;          // the flags it reads, for parsing and --help
    std::function<bool(const CommandLine&)> init;  // false stops the program (after a log line)
    std::function<void()> shutdown;
    std::function<void()> beginFrame;  // before the frame: pump OS events
};

// The program's entry: parses the command line, boots the start-up scene and runs the frame loop.
class Application {
public:
    static int Main(int argc, char** argv, std::vector<AppModule> modules);
    // The modules' flags join the command line's (Main does this before parsing).
    static void AddModuleFlags(const std::vector<AppModule>& modules);
    static void RequestQuit(int exitCode = 0);
    static bool QuitRequested();
    static bool IsHeadless();

    // How eagerly background loading may use the machine; a hint that asset loading reads.
    enum class LoadingPriority { Low, BelowNormal, Normal, High };
    static LoadingPriority BackgroundLoadingPriority() { return _loadingPriority; }
    static void SetBackgroundLoadingPriority(LoadingPriority p) { _loadingPriority = p; }

    // For tests and tools: folders and scenes as Main sets them up, without modules or a loop.
    static void SetUpEnvironment(const CommandLine& cl, const std::string& programPath);

private:
    static inline LoadingPriority _loadingPriority = LoadingPriority::Normal;
};
