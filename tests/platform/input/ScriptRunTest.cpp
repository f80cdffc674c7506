#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../system/TempFolder.h"

// The real program, headless, driven by a script: it plays, takes its screenshot, names the bad
// line, and stops at `quit` long before --frames runs out.
TEST(ScriptRun, TheProgramPlaysAScriptAndQuits) {
    TempFolder tmp;
    std::ofstream(tmp / "run.script") << "# smoke\n"
                                         "tap 360 640\n"
                                         "wait 0.25\n"
                                         "drag 100 600 600 600 0.25\n"
                                         "key back\n"
                                         "jump 1 2\n"
                                         "screenshot "
                                      << (tmp / "shot.png") << "\n"
                                      << "wait 0.1\n"
                                         "quit\n";
    const std::string cmd = std::string(TOYPHONE_BINARY_DIR) +
                            "/toyphone --headless --frames 100000 --data-dir '" + tmp.Path() +
                            "' --script '" + (tmp / "run.script") + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("run.script:6: unknown command 'jump'; line skipped"), std::string::npos) << out;
    EXPECT_NE(out.find("quit at line 9"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(tmp / "shot.png")) << out;

    // A script that cannot be read stops the program before it starts.
    const std::string missing = std::string(TOYPHONE_BINARY_DIR) +
                                "/toyphone --headless --frames 10 --data-dir '" + tmp.Path() +
                                "' --script '" + (tmp / "nope.script") + "' >/dev/null 2>&1";
    status = std::system(missing.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}
