/*
 * Checks the command line at two levels: the parser called directly, and the built program run as
 * a child process. The table test compares the parser's messages, while the program tests look at
 * exit status and printed output. Flags owned by modules have to be registered before parsing,
 * because the table also uses options that do not belong to the parser alone.
 */
#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "support/Harness.h"

namespace {
// Returns the parser's message, empty when the arguments are accepted. The program name goes in
// first because argv[0] is not an option. It must be inserted before the pointers are taken, since
// they point into the strings of args.
std::string ParseError(std::vector<std::string> args) {
    args.insert(args.begin(), "toyphone");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    CommandLine cl;
    std::string error;
    bool ok = cl.Parse(static_cast<int>(argv.size()), argv.data(), error);
    // The return value and the message must agree: success leaves no message, and failure gives
    // one.
    EXPECT_EQ(ok, error.empty());
    return error;
}

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the program through the shell, so args is shell text and spaces separate options. DISPLAY
// is removed to keep the result independent of the desktop running the test, and stderr is merged
// because popen reads stdout alone. The status stays -1 when the shell cannot be started or does
// not exit normally.
ProgramRun RunProgram(const std::string& args) {
    std::string cmd = "env -u DISPLAY " + std::string(TOYPHONE_BINARY_DIR) + "/toyphone " + args + " 2>&1";
    ProgramRun r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

TEST(CommandLine, EveryValueIsCheckedWhileParsing) {
    Application::AddModuleFlags({Window::Module(), Autoplayer::Module()});  // as the program has them
    struct Row {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    // A value may start with a minus sign, as in --seed -7, but a following option is not taken as
    // a value: --scene --headless reports a missing one.
    const Row rows[] = {
        {{"--headless", "--frames", "30", "--seconds", "2.5", "--seed", "-7", "--frame-time=0.02"}, ""},
        {{"--scene", "0", "--autoplay-seconds", "60", "--size", "1080x2400"}, ""},
        {{"--frames", "abc"}, "--frames wants a whole number from 0 to 2147483647, not 'abc'"},
        {{"--frames", "12x"}, "--frames wants a whole number from 0 to 2147483647, not '12x'"},
        {{"--frames", "-1"}, "--frames wants a whole number from 0 to 2147483647, not '-1'"},
        {{"--frames", "99999999999999999999"}, "--frames wants a whole number from 0 to 2147483647"},
        {{"--seconds", "-5"}, "--seconds wants a number from 0 to 1e+07, not '-5'"},
        {{"--seconds", "inf"}, "--seconds wants a number from 0 to 1e+07, not 'inf'"},
        {{"--frame-time", "0"}, "--frame-time wants a number from 1e-06 to 1, not '0'"},
        {{"--frame-time", "-1"}, "--frame-time wants a number from 1e-06 to 1, not '-1'"},
        {{"--frame-time", "nan"}, "--frame-time wants a number from 1e-06 to 1, not 'nan'"},
        {{"--scene", "abc"}, "--scene wants a whole number from 0 to 100000, not 'abc'"},
        {{"--seed", "abc"}, "--seed wants a whole number, not 'abc'"},
        {{"--seed", ""}, "--seed wants a whole number, not ''"},
        {{"--autoplay-seconds", "0"}, "--autoplay-seconds wants a number above 0 to 1e+07, not '0'"},
        {{"--scene", "--headless"}, "option '--scene' needs a value (N)"},
        {{"--frames"}, "option '--frames' needs a value (N)"},
        {{"--headless=yes"}, "option '--headless' takes no value"},
        {{"--size", "720by1280"}, "--size wants WIDTHxHEIGHT such as 720x1280, not '720by1280'"},
        {{"--screenshot", "x.jpg"},
         "--screenshot writes PNG files; give it a name ending in .png, not 'x.jpg'"},
        {{"--screenshot", "/no/such/folder/x.png"}, "--screenshot: there is no folder '/no/such/folder'"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    for (const Row& r : rows) {
        std::string joined;
        for (auto& a : r.args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string error = ParseError(r.args);
        // Searching backwards from position 0 tests for a prefix, so a row may give just the start
        // of a message, as the overlong number does. Accepted rows need their own branch, because
        // every string starts with the empty string.
        if (!*r.error)
            EXPECT_EQ(error, "");
        else
            EXPECT_EQ(error.rfind(r.error, 0), 0u) << error;
    }
}

TEST(CommandLine, UsageErrorsStopTheProgramAtOnce) {
    auto start = std::chrono::steady_clock::now();
    ProgramRun r = RunProgram("--headless --frames abc");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output,
              "toyphone: --frames wants a whole number from 0 to 2147483647, not 'abc' (--help lists the "
              "options)\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
        << "no run before the check";

    Harness h;
    // A plain file in place of the folder fails whatever rights the user has. The inner block
    // closes the stream, so the file is written before the program starts.
    const std::string file = h.DataDir() + "/not-a-folder";
    { std::ofstream(file) << "x"; }
    ProgramRun data = RunProgram("--headless --frames 1 --data-dir " + file);
    // A folder that cannot be used ends with 1, while a usage error ends with 2.
    EXPECT_EQ(data.status, 1);
    EXPECT_NE(data.output.find("--data-dir '" + file + "' is not a writable folder"), std::string::npos)
        << data.output;
}

TEST(CommandLine, LogTimePutsTheGameTimeBeforeEachLine) {
    Harness h;
    ProgramRun r = RunProgram("--headless --frames 3 --scene 20 --log-time --data-dir " + h.DataDir());
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_FALSE(r.output.empty());
    size_t lines = 0;
    for (size_t at = 0; at < r.output.size(); at = r.output.find('\n', at) + 1) {
        ++lines;
        EXPECT_EQ(r.output[at], '[') << r.output.substr(at, r.output.find('\n', at) - at);
        // A last line without a newline must leave here: npos + 1 wraps to 0 and the loop would
        // start again from the top.
        if (r.output.find('\n', at) == std::string::npos) break;
    }
    EXPECT_GT(lines, 0u);
}
