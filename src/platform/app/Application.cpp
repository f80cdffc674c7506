/*
 * Runs the program from command line to exit code. Main parses the flags, sets up folders and
 * scenes, starts the modules in order, loads the first scene and steps frames until a limit or a
 * quit request ends the loop. Then it resets the engine and stops the modules in reverse. The quit
 * flag, exit code and headless flag are file-wide state, which other code reaches through the
 * static methods.
 */
#include "platform/app/Application.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameStats.h"
#include "platform/app/Window.h"
#include "platform/core/ContentValidation.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/UrlOpener.h"

namespace {
bool gQuit = false;
int gExitCode = 0;
bool gHeadless = false;
}  // namespace

// Only leaves a note for the loop in Main: a step already running finishes first. If called more
// than once, the last exit code counts.
void Application::RequestQuit(int exitCode) {
    gQuit = true;
    gExitCode = exitCode;
    Renderer::RequestFrame();  // the last frame is the one a --screenshot shows
}
bool Application::QuitRequested() {
    return gQuit;
}
bool Application::IsHeadless() {
    return gHeadless;
}

// The content folder must be set before anything below asks Paths::Content for a file. Without
// --seed the random state starts from 12345, the same on each run.
void Application::SetUpEnvironment(const CommandLine& cl, const std::string& programPath) {
    gHeadless = cl.Has("--headless");
    std::string content = cl.Get("--content-dir");
    if (content.empty()) {
        std::error_code ec;
        // Resolves symbolic links, so content is looked for beside the real program: /opt/toy/app
        // gives /opt/toy/content. The path the program was called by is the fallback.
        auto exe = std::filesystem::canonical("/proc/self/exe", ec);
        if (ec) exe = std::filesystem::absolute(programPath);
        content = (exe.parent_path() / "content").string();
    }
    Paths::SetContentDir(content);
    if (cl.Has("--data-dir")) Paths::SetDataDir(cl.Get("--data-dir"));
    Random::InitState(static_cast<uint64_t>(cl.GetInt("--seed", 12345)));
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing, so an absent list is
    // skipped.
    if (std::filesystem::exists(Paths::Content("scenes/scenes.json"), ec))
        SceneManager::LoadList(Paths::Content("scenes/scenes.json"));
    SceneManager::RegisterFolder(Paths::Content("scenes"));
    if (std::filesystem::exists(Paths::Content("config/app.json"), ec))
        DeviceInfo::LoadAppConfig(Paths::Content("config/app.json"));
    // A headless run never starts a browser or a mail program; it says what it would open.
    if (gHeadless) UrlOpener::SetRecorder([](const std::string& url) { LogSink::Info("open URL: " + url); });
}

// AddFlag ignores a name that is already in the table, so a module cannot replace a core flag.
void Application::AddModuleFlags(const std::vector<AppModule>& modules) {
    for (const AppModule& m : modules)
        for (const CommandLine::Flag& f : m.flags) CommandLine::AddFlag(f.name, f.value, f.help, f.check);
}

// Returns 2 for a bad command line and 1 for an unusable data folder, failed content check, failed
// module or unknown start scene; otherwise 0 or the code given to RequestQuit.
int Application::Main(int argc, char** argv, std::vector<AppModule> modules) {
    AddModuleFlags(modules);
    CommandLine& cl = CommandLine::Current();
    std::string error;
    if (!cl.Parse(argc, argv, error)) {
        std::fprintf(stderr, "toyphone: %s (--help lists the options)\n", error.c_str());
        return 2;
    }
    if (cl.Has("--help")) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    if (cl.Has("--data-dir")) {
        // Settings and pictures that cannot be written would be lost without a word at the end.
        const std::string dir = cl.Get("--data-dir");
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Creating files in a folder takes both write and search permission, hence the two access
        // bits. An empty `why` means the folder will do.
        std::string why = !std::filesystem::is_directory(dir, ec)   ? (ec ? ec.message() : "not a folder")
                          : ::access(dir.c_str(), W_OK | X_OK) != 0 ? std::strerror(errno)
                                                                    : "";
        if (!why.empty()) {
            std::fprintf(stderr, "toyphone: --data-dir '%s' is not a writable folder: %s\n", dir.c_str(),
                         why.c_str());
            return 1;
        }
    }
    // The fixed width keeps log lines aligned: 12.5 s prints as "[   12.500] ". Set before the
    // environment so that messages from loading carry it too.
    if (cl.Has("--log-time"))
        LogSink::SetLinePrefix([] {
            char buf[32];
            std::snprintf(buf, sizeof buf, "[%9.3f] ", Time::UnscaledTimeD());
            return std::string(buf);
        });
    SetUpEnvironment(cl, argv[0]);
    // Needs the content folders from the step above, but runs before the modules start, so it can
    // return without shutting anything down.
    if (cl.Has("--validate")) {
        auto errors = ContentValidation::Run();
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        if (!errors.empty()) std::fprintf(stderr, "content check: %zu error(s)\n", errors.size());
        return errors.empty() ? 0 : 1;
    }

    // Counts the modules whose start succeeded. If the third fails, `started` stays 2 and only the
    // first two are shut down; a module that fails must clean up after itself.
    size_t started = 0;
    for (; started < modules.size(); ++started) {
        auto& m = modules[started];
        if (m.init && !m.init(cl)) {
            gExitCode = 1;
            break;
        }
    }
    // The engine is reset while the modules are still up. The index is unsigned, so it is tested
    // before it is decremented: with 2 started it visits 1, then 0.
    auto shutdown = [&] {
        ResetEngine();
        for (size_t i = started; i-- > 0;)
            if (modules[i].shutdown) modules[i].shutdown();
    };
    if (started < modules.size()) {
        shutdown();
        return gExitCode;
    }

    int scene = static_cast<int>(cl.GetInt("--scene", 0));
    if (!SceneManager::HasScene(scene)) {
        LogSink::Error("toyphone: there is no scene " + std::to_string(scene) + " in " +
                       Paths::Content("scenes"));
        shutdown();
        return 1;
    }
    // --frame-stats: a report per scene, as each one ends.
    const bool frameStats = cl.Has("--frame-stats");
    FrameStats stats;
    // Seconds since this line, on a clock that changes to the system time do not move.
    auto wallNow = [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    auto reportStats = [&] {
        const std::string line = stats.Report(wallNow(), FrameStats::ProcessCpuSeconds());
        if (!line.empty()) LogSink::Info(line);
    };
    int statsListener = -1;
    // Added before the first LoadScene so that this load is seen too; "start" covers the time
    // until then. Each later load reports the scene that ended and begins the next.
    if (frameStats) {
        stats.BeginScene("start", wallNow(), FrameStats::ProcessCpuSeconds());
        statsListener = SceneManager::sceneLoaded.AddListener([&](Scene* loaded) {
            reportStats();
            stats.BeginScene(loaded ? loaded->Name() : "?", wallNow(), FrameStats::ProcessCpuSeconds());
        });
    }
    SceneManager::LoadScene(scene);

    // Negative means no limit, while --frames 0 leaves the loop before the first step.
    const long maxFrames = cl.GetInt("--frames", -1);
    const double maxSeconds = cl.GetFloat("--seconds", -1);
    const float fixedFrame = static_cast<float>(cl.GetFloat("--frame-time", 1.0 / 60.0));
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; !gQuit; ++frame) {
        if (maxFrames >= 0 && frame >= maxFrames) break;
        // Time is a sum of rounded frame times; the small tolerance lets a total just under the
        // limit count as reached.
        if (maxSeconds >= 0 && Time::UnscaledTimeD() >= maxSeconds - 1e-9) break;
        for (auto& m : modules)
            if (m.beginFrame) m.beginFrame();
        // The event pumping above may have asked to quit; no further step is run then.
        if (gQuit) break;
        float dt = fixedFrame;
        if (!gHeadless) {
            auto now = std::chrono::steady_clock::now();
            // After a stall of 3 s the game advances by 0.1 s only, not by one huge step.
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
            last = now;
            // The game's frame rate setting is a ceiling; the display's refresh is the pace.
            int target = Time::TargetFrameRate();
            const int refresh = Window::RefreshRate();
            // At a refresh of 60, a setting of 0 or 120 becomes 60 and 30 stays 30. An unknown
            // refresh leaves the setting alone, and with neither there is no wait.
            if (refresh > 0 && (target <= 0 || target > refresh)) target = refresh;
            if (target > 0 && dt < 1.f / target) {
                std::this_thread::sleep_for(std::chrono::duration<float>(1.f / target - dt));
                now = std::chrono::steady_clock::now();
                // `last` was already moved before the sleep, so this measures the sleep alone and
                // adds the time before it. At 60 frames a second, 5 ms of work plus about 11.7 ms
                // asleep gives about 16.7 ms.
                dt = std::clamp(std::chrono::duration<float>(now - last).count() + dt, 0.f, 0.1f);
                last = now;
            }
        }
        // The frame a --screenshot at the end will show is drawn even when frames are skipped.
        const bool lastFrame = (maxFrames >= 0 && frame + 1 >= maxFrames) ||
                               (maxSeconds >= 0 && Time::UnscaledTimeD() + dt >= maxSeconds - 1e-9);
        if (lastFrame) Renderer::RequestFrame();
        const auto stepStart = std::chrono::steady_clock::now();
        // A step may draw nothing; comparing the counters before and after tells whether this one
        // did.
        const uint64_t drawnBefore = Renderer::FramesRendered(), partsBefore = Renderer::FramesDrawnInPart();
        FrameLoop::Step(dt);
        // The moment a start is judged by (benchmarks wait for this line).
        if (drawnBefore == 0 && Renderer::FramesRendered() > 0) LogSink::Info("first frame drawn");
        if (frameStats)
            stats.Frame(std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count(),
                        Renderer::FramesRendered() != drawnBefore, wallNow(),
                        Renderer::FramesDrawnInPart() != partsBefore);
    }
    // No further load will report the last scene, so it is done here. The listener refers to
    // locals of Main and must be gone before Main returns.
    if (frameStats) {
        reportStats();
        SceneManager::sceneLoaded.RemoveListener(statsListener);
    }
    Renderer::DrawIfStale();  // while the world still stands
    shutdown();
    return gExitCode;
}
