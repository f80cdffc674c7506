// Whole-process figures of the program itself, each run as a child process pinned to two cores
// with Mesa's rasteriser on two threads, as a small tablet would have it:
//   headless CPU per simulated minute at the home screen, peak RSS of each activity's autoplay
//   (headless, and in a window), exec to the first frame, exec to the home screen taking taps,
//   and (under a display, e.g. xvfb-run) the cores a window uses while the home screen sits idle
//   and the frames a window draws while the maze is traced.
//
//   bench_app                              cores 0,1; every activity of the grid
//   BENCH_CPUS=4,5 BENCH_ACTIVITIES=Maze bench_app
//   BENCH_PROGRAM=/elsewhere/build/toyphone bench_app   the same figures of another build, to compare
//
// How each figure is taken (CPU is the child's user+system time over all its threads, from
// wait4 or /proc/PID/stat; RSS is wait4's peak resident set):
//   HeadlessHomeMinute         `--headless --seconds 60`: CPU seconds for a simulated minute
//   AutoplayPeakRss/NAME       `--headless --autoplay NAME`: peak RSS, CPU
//   WindowAutoplayPeakRss/NAME the same in a window
//   SessionPeakRss/*           `--autoplay all`: every activity in turn in one session (headless,
//                              and in a window), peak RSS and CPU
//   FirstFrame/*               `--frames 3 --render-every-frame`: wall time from exec to the log
//                              line "first frame drawn" (the splash's first picture)
//   InteractiveHome/*          exec to the log line "home screen shown: true"
//   WindowIdleAtHome           a window at the home screen, 3 s after it showed: cores used over 10 s
//   WindowMazeFrames           `--autoplay Maze --frame-stats` in a window: the game scene's line
//                              (drawn frames per second, interval and step p99 in ms, cores, and
//                              the frames drawn only where they changed, with their step times)
// The machine these run on may be busy: compare CPU seconds, not wall time, and take two builds'
// figures in the same run (BENCH_PROGRAM) when comparing them.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

std::string Program() {
    if (const char* other = std::getenv("BENCH_PROGRAM"); other && *other) return other;
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "toyphone").string();
}

std::vector<int> Cpus() {
    const char* env = std::getenv("BENCH_CPUS");
    std::vector<int> cpus;
    std::stringstream list(env && *env ? env : "0,1");
    for (std::string item; std::getline(list, item, ',');) cpus.push_back(std::stoi(item));
    return cpus;
}

struct Child {
    pid_t pid = -1;
    int out = -1;  // the child's stdout and stderr
    Clock::time_point started;
};

Child Spawn(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    Child c;
    c.started = Clock::now();
    c.pid = fork();
    if (c.pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : Cpus()) CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
        setenv("LP_NUM_THREADS", "2", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        std::vector<char*> argv;
        std::string program = Program();
        argv.push_back(program.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    c.out = pipeFds[0];
    return c;
}

// Reads the child's output until a line holds `marker` (true) or the output ends (false).
bool WaitFor(Child& c, const std::string& marker) {
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(c.out, buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        if (pending.find(marker) != std::string::npos) return true;
        if (pending.size() > 1 << 16) pending.erase(0, pending.size() - marker.size());
    }
    return false;
}

struct Finished {
    double cpuSeconds = 0, wallSeconds = 0, peakRssMb = 0;
    int exitCode = -1;
};

Finished Reap(Child& c) {
    char sink[4096];
    while (read(c.out, sink, sizeof sink) > 0) {
    }
    close(c.out);
    int status = 0;
    rusage usage{};
    wait4(c.pid, &status, 0, &usage);
    Finished f;
    f.wallSeconds = std::chrono::duration<double>(Clock::now() - c.started).count();
    f.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec * 1e-6;
    f.peakRssMb = usage.ru_maxrss / 1024.0;
    f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return f;
}

double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Report(benchmark::State& state, const Finished& f) {
    state.counters["cpu_s"] = f.cpuSeconds;
    state.counters["peak_rss_MB"] = f.peakRssMb;
    state.counters["exit"] = f.exitCode;
    if (f.exitCode != 0) state.SkipWithError("the program did not exit 0");
}

void HeadlessHomeMinute(benchmark::State& state) {
    for (auto _ : state) {
        Child c = Spawn({"--headless", "--seconds", "60"});
        Finished f = Reap(c);
        state.SetIterationTime(f.wallSeconds);
        Report(state, f);
    }
}

void AutoplayPeakRss(benchmark::State& state, std::string activity) {
    for (auto _ : state) {
        Child c = Spawn({"--headless", "--autoplay", activity});
        Finished f = Reap(c);
        state.SetIterationTime(f.wallSeconds);
        Report(state, f);
    }
}

void SessionPeakRss(benchmark::State& state, bool windowed) {
    for (auto _ : state) {
        std::vector<std::string> args = {"--autoplay", "all", "--autoplay-seconds", "3000"};
        if (!windowed) args.insert(args.begin(), "--headless");
        Child c = Spawn(args);
        Finished f = Reap(c);
        state.SetIterationTime(f.wallSeconds);
        Report(state, f);
    }
}

// Exec to the log line of the first frame drawn (the splash's first picture), then the run is
// let go.
void FirstFrame(benchmark::State& state, bool windowed) {
    for (auto _ : state) {
        std::vector<std::string> args = {"--frames", "3", "--render-every-frame"};
        if (!windowed) args.insert(args.begin(), "--headless");
        Child c = Spawn(args);
        const bool drawn = WaitFor(c, "first frame drawn");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - c.started).count());
        Finished f = Reap(c);
        Report(state, f);
        if (!drawn) state.SkipWithError("no first frame was drawn");
    }
}

void InteractiveHome(benchmark::State& state, bool windowed) {
    for (auto _ : state) {
        std::vector<std::string> args = {"--seconds", "8"};
        if (!windowed) args.insert(args.begin(), "--headless");
        Child c = Spawn(args);
        const bool shown = WaitFor(c, "home screen shown: true");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - c.started).count());
        Finished f = Reap(c);
        Report(state, f);
        if (!shown) state.SkipWithError("the home screen never showed");
    }
}

void WindowIdleAtHome(benchmark::State& state) {
    for (auto _ : state) {
        Child c = Spawn({"--seconds", "40"});
        if (!WaitFor(c, "home screen shown: true")) {
            Reap(c);
            state.SkipWithError("the home screen never showed");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double before = ProcessCpuSeconds(c.pid);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        const double cpu = ProcessCpuSeconds(c.pid) - before;
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        kill(c.pid, SIGTERM);
        Reap(c);
        state.SetIterationTime(wall);
        state.counters["idle_cores"] = cpu / wall;
    }
}

// The grid's activities (entries without a store link) from the built catalogue, or BENCH_ACTIVITIES.
std::vector<std::string> Activities() {
    std::vector<std::string> names;
    if (const char* env = std::getenv("BENCH_ACTIVITIES"); env && *env) {
        std::stringstream list(env);
        for (std::string item; std::getline(list, item, ',');) names.push_back(item);
        return names;
    }
    const std::filesystem::path program(Program());
    std::ifstream catalogue(program.parent_path() / "content" / "json" / "Category.json");
    const std::string key = "\"categoryName\": \"";
    for (std::string line; std::getline(catalogue, line);) {
        const size_t at = line.find(key);
        if (at == std::string::npos || line.find("categoryType") != std::string::npos) continue;
        const size_t begin = at + key.size(), end = line.find('"', begin);
        if (end != std::string::npos) names.push_back(line.substr(begin, end - begin));
    }
    if (names.empty()) names = {"TestActivity", "Maze"};
    return names;
}

void WindowAutoplayPeakRss(benchmark::State& state, std::string activity) {
    for (auto _ : state) {
        Child c = Spawn({"--autoplay", activity});
        Finished f = Reap(c);
        state.SetIterationTime(f.wallSeconds);
        Report(state, f);
    }
}

// Reads a number that follows `label` in `line` (0 when absent).
double After(const std::string& line, const std::string& label) {
    const size_t at = line.find(label);
    return at == std::string::npos ? 0 : std::atof(line.c_str() + at + label.size());
}

void WindowMazeFrames(benchmark::State& state) {
    for (auto _ : state) {
        Child c = Spawn({"--autoplay", "Maze", "--frame-stats"});
        std::string output, line;
        char buffer[4096];
        for (ssize_t n; (n = read(c.out, buffer, sizeof buffer)) > 0;)
            output.append(buffer, static_cast<size_t>(n));
        std::istringstream lines(output);
        for (std::string l; std::getline(lines, l);)
            if (l.find("frame stats 'GameScene'") != std::string::npos) line = l;
        Finished f = Reap(c);
        state.SetIterationTime(f.wallSeconds);
        Report(state, f);
        if (line.empty()) {
            state.SkipWithError("no frame stats of the game scene");
            break;
        }
        // "... drawn in 31.28 s (39.7 fps), interval p50 21.3 p99 143.7 ms, step p50 21.2 p99 40.0 ms, 1.54
        // cores"
        const std::string interval = line.substr(line.find("interval")),
                          step = line.substr(line.find("step"));
        state.counters["fps"] = After(line, " s (");
        state.counters["interval_p99_ms"] = After(interval, " p99 ");
        state.counters["step_p50_ms"] = After(step, "step p50 ");
        state.counters["step_p99_ms"] = After(step, " p99 ");
        state.counters["cores"] = After(step, " ms, ");
        // Frames drawn only where they changed (a finger tracing) and what they cost.
        if (const size_t part = line.find("; "); part != std::string::npos) {
            const std::string inPart = line.substr(part + 2);
            state.counters["in_part"] = std::atof(inPart.c_str());
            state.counters["part_step_p50_ms"] = After(inPart, "step p50 ");
            state.counters["part_step_p99_ms"] = After(inPart, " p99 ");
        }
    }
}

const bool kRegistered = [] {
    auto once = [](benchmark::internal::Benchmark* b) {
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    once(benchmark::RegisterBenchmark("HeadlessHomeMinute", HeadlessHomeMinute));
    for (const std::string& a : Activities())
        once(benchmark::RegisterBenchmark(("AutoplayPeakRss/" + a).c_str(), AutoplayPeakRss, a));
    once(benchmark::RegisterBenchmark("SessionPeakRss/headless", SessionPeakRss, false));
    once(benchmark::RegisterBenchmark("FirstFrame/headless", FirstFrame, false));
    once(benchmark::RegisterBenchmark("InteractiveHome/headless", InteractiveHome, false));
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        once(benchmark::RegisterBenchmark("FirstFrame/window", FirstFrame, true));
        once(benchmark::RegisterBenchmark("InteractiveHome/window", InteractiveHome, true));
        once(benchmark::RegisterBenchmark("WindowIdleAtHome", WindowIdleAtHome));
        once(benchmark::RegisterBenchmark("WindowMazeFrames", WindowMazeFrames));
        once(benchmark::RegisterBenchmark("SessionPeakRss/window", SessionPeakRss, true));
        for (const std::string& a : Activities())
            once(benchmark::RegisterBenchmark(("WindowAutoplayPeakRss/" + a).c_str(), WindowAutoplayPeakRss,
                                              a));
    }
    return true;
}();
}  // namespace

BENCHMARK_MAIN();
