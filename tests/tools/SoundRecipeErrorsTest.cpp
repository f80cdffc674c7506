/*
 * Feeds bad input to the sound synthesiser and to the SVG rasterising script and checks that each
 * refuses it with a reason and leaves no output file. One further case must succeed: spoken text
 * that looks like command options. Every test writes its input into a scratch directory that is
 * removed when the test ends, runs the real tool through RunTool and searches the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ToolRunner.h"

namespace fs = std::filesystem;

namespace {
const std::string kBin = TOYPHONE_BINARY_DIR;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("toyphone-tools-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    // Runs on every way out of a test, so files go even after a failed check.
    ~Scratch() { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    }
};
}  // namespace

TEST(SoundRecipe, BadRecipesAreRefusedWithFileLineAndReason) {
    struct Case {
        const char* text;
        // A fragment to be found anywhere in the log, so the wording around it may change freely.
        const char* message;
    } cases[] = {
        {"{ \"sounds\": [ { \"tone\": 440 }, ", "line 1"},
        {"[]", "a recipe is an object"},
        {"{ \"sounds\": [] }", "non-empty list"},
        {"{ \"peak\": 0, \"sounds\": [ { \"tone\": 440 } ] }", "\"peak\" must be a number from -60 to -3"},
        {"{\n \"sounds\": [\n { \"tone\": 5 } ] }", "line 3: frequency 5 Hz"},
        {"{ \"sounds\": [ { \"tone\": 440, \"wave\": \"organ\" } ] }", "\"wave\" is one of"},
        {"{ \"sounds\": [ { \"dtmf\": \"55\" } ] }", "\"dtmf\" is one key"},
        {"{ \"sounds\": [ { \"notes\": \"C4:1 H4:1\" } ] }", "unknown note \"H4\""},
        {"{ \"sounds\": [ { \"notes\": \"- -\" } ] }", "at least one note"},
        {"{ \"sounds\": [ { \"tone\": 440, \"repeat\": 3 } ] }", "\"repeat\" needs \"every\""},
        {"{ \"loop\": true, \"sounds\": [ { \"tone\": 440 } ] }", "a loop needs a \"length\""},
        {"{ \"sounds\": [ { \"voice\": \"hi\", \"espeak\": \"en; rm -rf /\" } ] }",
         "\"espeak\" is a voice name"},
        {"{ \"sounds\": [ { \"gain\": 1 } ] }", "a sound needs one of"},
        {"{ \"sounds\": [ { \"tone\": 440, \"gain\": 0 } ] }", "renders silence"},
    };
    Scratch s;
    for (auto& c : cases) {
        // All cases reuse the same two paths. That works because no case may leave a wave file;
        // one that did would also fail the cases after it.
        std::string recipe = s.Write("bad.sound.json", c.text), out = (s.dir / "bad.wav").string(), log;
        EXPECT_EQ(RunTool({kBin + "/tools/toyphone_synth", recipe, out}, &log), 1) << c.text;
        EXPECT_NE(log.find(recipe), std::string::npos) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.text << "\n" << log;
        // A half-written file would look finished to a build that only asks whether it exists.
        EXPECT_FALSE(fs::exists(out)) << c.text;
    }
}

TEST(SoundRecipe, VoiceTextIsSpokenNotReadAsOptions) {
    Scratch s;
    // If the text reached the speech program as options, it would print help or write elsewhere
    // instead of speaking.
    std::string recipe = s.Write("v.sound.json", R"({ "sounds": [ { "voice": "--help -w /tmp/x" } ] })");
    std::string out = (s.dir / "v.wav").string(), log;
    EXPECT_EQ(RunTool({kBin + "/tools/toyphone_synth", recipe, out}, &log), 0) << log;
    // Pcm::Read gives no samples for a missing or malformed file, so its length is 0 and this
    // check fails as well. Half a second rules out a file with a header and hardly any sound.
    EXPECT_GT(Pcm::Read(out).Seconds(), 0.5);
}

TEST(Rasterise, SvgWithoutAStatedSizeOrWithABadScaleIsRefused) {
    struct Case {
        const char* svg;
        // Must appear in the log, so that a script failing for another reason does not pass for
        // the expected refusal.
        const char* message;
    } cases[] = {
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"/>", "needs width=\"N\""},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"10\"/>", "needs width=\"N\""},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" data-scale=\"-2\"/>",
         "is not a positive number"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect", "rsvg-convert failed"},
        {"<html/>", "no <svg> element"},
    };
    Scratch s;
    for (auto& c : cases) {
        std::string svg = s.Write("bad.svg", c.svg), out = (s.dir / "bad.png").string(), log;
        // The -D definitions come before -P, since CMake sets them for the script only in that
        // order. Any status but 0 counts as refusal here.
        EXPECT_NE(RunTool({"cmake", "-DRSVG=rsvg-convert", "-DIN=" + svg, "-DOUT=" + out, "-P",
                           std::string(TOYPHONE_SOURCE_DIR) + "/tools/content/Rasterise.cmake"},
                          &log),
                  0)
            << c.svg;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.svg << "\n" << log;
        EXPECT_FALSE(fs::exists(out));
    }
}
