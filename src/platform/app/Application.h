#pragma once
#include <functional>
#include <string>

class CommandLine;

// An engine module the program starts before the first scene and stops after the last frame
// (window and renderer, audio device, input). Lower `order` starts first and stops last.
struct AppModule {
    std::string name;
    int order = 0;
    std::function<bool(const CommandLine&)> init;  // false stops the program (after a log line)
    std::function<void()> shutdown;
    std::function<void()> beginFrame;  // before the frame: pump OS events
};

// The program's entry: parses the command line, boots the start-up scene and runs the frame loop.
class Application {
public:
    static int Main(int argc, char** argv);
    static void RequestQuit(int exitCode = 0);
    static bool QuitRequested();
    static bool IsHeadless();
    static void RegisterModule(AppModule module);

    // How eagerly background loading may use the machine; a hint that asset loading reads.
    enum class LoadingPriority { Low, BelowNormal, Normal, High };
    static LoadingPriority BackgroundLoadingPriority() { return _loadingPriority; }
    static void SetBackgroundLoadingPriority(LoadingPriority p) { _loadingPriority = p; }

    // For tests and tools: folders and scenes as Main sets them up, without modules or a loop.
    static void SetUpEnvironment(const CommandLine& cl, const std::string& programPath);

private:
    static inline LoadingPriority _loadingPriority = LoadingPriority::Normal;
};

struct AppModuleRegistration {
    explicit AppModuleRegistration(AppModule m) { Application::RegisterModule(std::move(m)); }
};
