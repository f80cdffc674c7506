#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "support/Harness.h"

namespace {
// Waits up to `seconds` for `pid` to end; its exit code, -1 for a signal, -2 when still running.
int WaitFor(pid_t pid, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -2;
}
}  // namespace

TEST(Window, ALostDisplayEndsTheProgramWithOneLine) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    Harness h;
    const std::string dir = h.DataDir();
    // The X server picks a free display and writes its number to a pipe.
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    pid_t server = ::fork();
    if (server == 0) {
        ::close(pipeFd[0]);
        std::string fd = std::to_string(pipeFd[1]);
        ::freopen("/dev/null", "w", stderr);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x1400x24",
                 (char*)nullptr);
        ::_exit(127);
    }
    ::close(pipeFd[1]);
    char buf[16] = {};
    ssize_t n = ::read(pipeFd[0], buf, sizeof buf - 1);
    ::close(pipeFd[0]);
    ASSERT_GT(n, 0) << "Xvfb did not start";
    std::string display = ":" + std::string(buf, static_cast<size_t>(n - (buf[n - 1] == '\n')));

    const std::string log = dir + "/run.log";
    auto readLog = [&] {
        std::ifstream in(log);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    // A server just started on a loaded machine may turn its first clients away for a while; the
    // program then says it found no display. That is not what this test is about, so it tries
    // again, waiting longer each time.
    pid_t game = -1;
    bool turnedAway = false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        game = ::fork();
        if (game == 0) {
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("SDL_VIDEODRIVER");
            ::freopen(log.c_str(), "w", stdout);
            ::dup2(STDOUT_FILENO, STDERR_FILENO);
            std::string program = std::string(TOYPHONE_BINARY_DIR) + "/toyphone";
            ::execl(program.c_str(), program.c_str(), "--data-dir", dir.c_str(), "--frames", "1000000",
                    (char*)nullptr);
            ::_exit(127);
        }
        // Let the window come up and draw, then take the display away under it.
        bool shown = false, noDisplay = false;
        for (int i = 0; i < 300 && !shown && !noDisplay; ++i) {
            const std::string all = readLog();
            shown = all.find("home screen shown") != std::string::npos;
            noDisplay = all.find("no display to open a window on") != std::string::npos;
            if (!shown && !noDisplay) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        turnedAway = noDisplay;
        if (!noDisplay) break;
        WaitFor(game, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(500 * (attempt + 1)));
    }
    if (turnedAway) {
        ::kill(server, SIGTERM);
        WaitFor(server, 10);
        FAIL() << "the X server turned the program away eight times:\n" << readLog();
    }
    ::kill(server, SIGTERM);
    WaitFor(server, 10);
    int code = WaitFor(game, 20);
    if (code == -2) ::kill(game, SIGKILL), WaitFor(game, 5);
    const std::string all = readLog();
    EXPECT_EQ(code, 1) << all;
    EXPECT_NE(all.find("error: the display went away; stopping"), std::string::npos) << all;
    EXPECT_EQ(all.find("corrupted"), std::string::npos) << all;
}
