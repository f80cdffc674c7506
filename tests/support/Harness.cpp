/*
 * Puts the engine and the game into a fresh state around one test and drives them in frames of
 * fixed length. Construction resets that state, seeds the random numbers and starts collecting log
 * lines. A boot call then loads a scene or the framework, and the stepping calls move time on
 * while the log queries search what was collected since the last ClearLogs.
 */
#include "support/Harness.h"

#include <filesystem>
#include <random>

#include "Game.h"
#include "framework/PluginManager.h"
#include "platform/app/Engine.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"

Harness::Harness(float frameTime) : _frameTime(frameTime) {
    RegisterEngineTypes();
    RegisterGameTypes();
    ResetEngine();
    ResetGameState();
    Template::ClearCache();
    Random::InitState(12345);
    Paths::SetContentDir(ContentDir());
    LogSink::SetConsoleEnabled(std::getenv("TOYPHONE_TEST_LOG") != nullptr);
    _listener = LogSink::AddListener([this](LogLevel l, const std::string& s) { _logs.push_back({l, s}); });
}

Harness::~Harness() {
    ResetEngine();
    ResetGameState();
    // The listener holds a pointer to this harness, so it must go before `_logs` does. Lines
    // written by the two resets still reach it.
    LogSink::RemoveListener(_listener);
    if (!_dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
}

void Harness::Boot(int index) {
    SceneManager::RegisterFolder(Paths::Content("scenes"));
    SceneManager::LoadScene(index);
}

void Harness::BootFramework() {
    SceneManager::RegisterFolder(Paths::Content("scenes"));
    auto templ = Template::Load(Paths::Content("templates/framework/PluginManager.json"));
    if (!templ) return;
    Instantiate(*templ);
    Step(2);  // the facade's first frame finds its handlers
    bool open = false;
    if (auto event = PluginManager::Instance()->RevealScene())
        event->OnEnd.AddListener([&open] { open = true; });
    RunUntil([&open] { return open; }, 3);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameLoop::Step(_frameTime);
}

// Rounds up to whole frames, with a minimum of one. The 1e-4 absorbs float error: 0.5 s at 1/60 s
// is 30 frames, even if the quotient comes out as 30.00002.
void Harness::Advance(float seconds) {
    int frames = static_cast<int>(std::ceil(seconds / _frameTime - 1e-4));
    Step(std::max(frames, 1));
}

bool Harness::Logged(const std::string& fragment) const {
    return CountLogged(fragment) > 0;
}

int Harness::CountLogged(const std::string& fragment) const {
    int n = 0;
    for (auto& l : _logs) n += l.text.find(fragment) != std::string::npos;
    return n;
}

std::vector<std::string> Harness::Errors() const {
    std::vector<std::string> out;
    for (auto& l : _logs)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

std::string Harness::ContentDir() {
    return TOYPHONE_CONTENT_DIR;
}
std::string Harness::SourceDir() {
    return TOYPHONE_SOURCE_DIR;
}

// The folder is made on the first call, which also points Paths at it, so call this before the
// program reads or stores data.
const std::string& Harness::DataDir() {
    if (_dataDir.empty()) {
        std::random_device rd;
        _dataDir =
            (std::filesystem::temp_directory_path() / ("toyphone-test-" + std::to_string(rd()))).string();
        std::filesystem::create_directories(_dataDir);
        Paths::SetDataDir(_dataDir);
    }
    return _dataDir;
}
