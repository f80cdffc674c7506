/*
 * Runs the outline checker on small SVG drawings and compares its exit status, its messages and
 * its stamp file with what each case expects. Each drawing is written into a scratch directory
 * under one fixed name and given to the tool together with the path of the stamp. A passing
 * drawing must leave the stamp behind; a faulty one must not, and its message must begin with the
 * file and the line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ToolRunner.h"

namespace fs = std::filesystem;

namespace {
const std::string kTool = std::string(TOYPHONE_BINARY_DIR) + "/tools/toyphone_outlines";

struct Scratch {
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("toyphone-outlines-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a tool opens the file.
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    }
};

std::string Svg(const std::string& body, const std::string& rootAttrs = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"" + rootAttrs + ">\n" + body +
           "\n</svg>\n";
}
}  // namespace

TEST(OutlineCheck, OutlinedShapesUseTheOneOutlineColourAndFaultsNameFileAndLine) {
    struct Case {
        const char* what;
        std::string svg;
        // The text that must follow the file path directly in the output, hence the leading colon.
        const char* fault;  // nullptr: passes
    };
    // A shape counts as outlined when it has a fill, its own or inherited, and a stroke of another
    // colour. Strokes without a fill are lines and may have any colour.
    const std::vector<Case> cases = {
        {"the outline colour", Svg("<circle r=\"4\" fill=\"#FFD23F\" stroke=\"#3B2A4A\"/>"), nullptr},
        {"lower case", Svg("<circle r=\"4\" fill=\"#FFD23F\" stroke=\"#3b2a4a\"/>"), nullptr},
        {"a dark shade of its own", Svg("<circle r=\"4\" fill=\"#FFD23F\" stroke=\"#2E47C4\"/>"),
         ":2: <circle> is outlined in #2E47C4"},
        {"inherited from a group",
         Svg("<g stroke=\"#FF9F1C\" stroke-width=\"6\">\n  <rect width=\"4\" height=\"4\" "
             "fill=\"#FFF\"/>\n</g>"),
         ":3: <rect> is outlined in #FF9F1C"},
        {"from a style list", Svg("<path d=\"M0 0 H4 V4 Z\" style=\"fill: #fff; stroke: #000000\"/>"),
         ":2: <path> is outlined in #000000"},
        {"a group's outline, the shape's fill",
         Svg("<g stroke=\"#3B2A4A\">\n<g fill=\"#8BD346\"><path d=\"M0 0 H4 V4 Z\"/></g></g>"), nullptr},
        {"an unfilled line in colour", Svg("<path d=\"M0 0 L9 9\" fill=\"none\" stroke=\"#FFF6E0\"/>"),
         nullptr},
        {"a stroke that names no fill is a line", Svg("<path d=\"M0 0 L9 9\" stroke=\"#A0522D\"/>"), nullptr},
        {"a stroke in the shape's own colour",
         Svg("<path d=\"M0 0 H4 V4 Z\" fill=\"#FFFFFF\" stroke=\"#FFFFFF\"/>"), nullptr},
        {"comments are not read", Svg("<!-- <circle fill=\"#fff\" stroke=\"#f00\"/> -->"), nullptr},
        {"line art keeps its black",
         Svg("<circle r=\"4\" fill=\"#FFFFFF\" stroke=\"#000000\"/>", " data-line-art=\"true\""), nullptr},
        {"an unclosed tag", "<svg width=\"1\" height=\"1\"><circle r=\"1\"", ": line 1: a tag is not closed"},
    };
    Scratch s;
    for (const Case& c : cases) {
        const std::string file = s.Write("art.svg", c.svg);
        const std::string stamp = (s.dir / "ok").string();
        // The directory serves all cases, so a stamp left by a passing case would hide a missing
        // one or fail the next faulty case.
        fs::remove(stamp);
        std::string out;
        const int rc = RunTool({kTool, stamp, file}, &out);
        if (!c.fault) {
            EXPECT_EQ(rc, 0) << c.what << ": " << out;
            EXPECT_TRUE(fs::exists(stamp)) << c.what;
        } else {
            // Exactly 1: RunTool gives -1 when the tool could not be started or was killed, which
            // must not pass for a refusal.
            EXPECT_EQ(rc, 1) << c.what;
            EXPECT_NE(out.find(file + c.fault), std::string::npos) << c.what << ": " << out;
            EXPECT_FALSE(fs::exists(stamp)) << c.what;
        }
    }
}
