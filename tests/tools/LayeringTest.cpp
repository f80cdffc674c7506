// The folder map of docs/layout.md, enforced: each folder of src/ and what it must not include.
// The engine knows nothing of the game, its modules stand on core and never on the program's
// composition, and no activity reaches into another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace {
namespace fs = std::filesystem;

// Each entry is a prefix held against the start of an include path, so "ads/" catches
// "ads/Banner.h" but not "adsorb/X.h". The closing slash is what makes an entry mean a whole
// folder; "Game.h" names a header directly under src/.
const std::vector<std::string> kGame = {"Game.h", "framework/",   "shell/",    "autoplay/",
                                        "demos/", "interaction/", "coloring/", "tracing/",
                                        "phone/", "minigames/",   "ads/",      "moreapps/"};
// These four also stand in kGame. They are listed apart for the layers that may use some of the
// game but no activity.
const std::vector<std::string> kActivities = {"coloring/", "tracing/", "phone/", "minigames/"};

// The first list is taken by value and grown, so the shared constant passed as the second stays as
// it is.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Rule {
    std::string folder;  // under src/; the longest matching folder's rule applies
    // Prefixes of the include path as written in the source, which is read as relative to src/. A
    // path such as "../ads/X.h" would match none of them.
    std::vector<std::string> forbidden;
};

const std::vector<Rule>& Rules() {
    // Built on the first call and kept until the program ends, which is why RuleFor can hand out
    // pointers into it.
    static const std::vector<Rule> rules = {
        {"platform/core", Join({"platform/render", "platform/ui", "platform/anim", "platform/physics",
                                "platform/input", "platform/audio", "platform/assets", "platform/paint",
                                "platform/system", "platform/media", "platform/app"},
                               kGame)},
        {"platform", Join({"platform/app"}, kGame)},
        {"platform/app", kGame},
        {"framework",
         Join({"shell/", "autoplay/", "demos/", "interaction/", "ads/", "moreapps/"}, kActivities)},
        {"interaction", Join({"autoplay/", "demos/", "ads/", "moreapps/"}, kActivities)},
        {"shell", Join({"autoplay/", "demos/", "ads/", "moreapps/"}, kActivities)},
        {"ads", Join({"shell/", "autoplay/", "demos/", "moreapps/"}, kActivities)},
        {"moreapps", Join({"autoplay/", "demos/", "ads/"}, kActivities)},
        {"coloring", {"demos/", "tracing/", "phone/", "minigames/", "ads/", "moreapps/"}},
        {"tracing", {"demos/", "coloring/", "phone/", "minigames/", "ads/", "moreapps/"}},
        {"phone", {"demos/", "coloring/", "tracing/", "minigames/", "ads/", "moreapps/"}},
        {"minigames", {"demos/", "coloring/", "tracing/", "phone/", "ads/", "moreapps/"}},
        {"autoplay", {"demos/"}},
    };
    return rules;
}

// "platform/app/Main.cpp" matches both "platform" and "platform/app"; the longer name wins, so
// only kGame is forbidden there and files of platform/app may include each other. The slash added
// to the folder stops "ads" from claiming "adsorb/". A file that no folder matches gets nullptr,
// and the caller then has no forbidden list to apply.
const Rule* RuleFor(const std::string& file) {
    const Rule* best = nullptr;
    for (const Rule& r : Rules())
        if (file.rfind(r.folder + "/", 0) == 0 && (!best || r.folder.size() > best->folder.size())) best = &r;
    return best;
}

// The activity folder of a file under minigames/, or "".
std::string ActivityOf(const std::string& path) {
    // For "minigames/fish/Pond.h" the search starts at 10, finds the slash at 14 and returns
    // "fish". A file lying directly in minigames/ has no second slash and gives "", so it counts
    // as shared by the activities.
    const std::string root = "minigames/";
    if (path.rfind(root, 0) != 0) return "";
    const size_t end = path.find('/', root.size());
    return end == std::string::npos ? "" : path.substr(root.size(), end - root.size());
}

// The quoted path of an `#include "..."` line, or "" for any other line.
std::string QuotedInclude(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    // Blanks may stand between the # and the word, so "#  include" is read too.
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    const size_t open = line.find_first_not_of(" \t", i + 7);
    // A header in angle brackets stops here and is never judged.
    if (open == std::string::npos || line[open] != '"') return "";
    const size_t close = line.find('"', open + 1);
    // A missing closing quote makes the line count as no include.
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}
}  // namespace

TEST(Layering, NoFolderIncludesWhatItMustNot) {
    const fs::path src = fs::path(Harness::SourceDir()) / "src";
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        // The generic form has forward slashes on every platform, as the rule folders and prefixes
        // do.
        const std::string file = fs::relative(entry.path(), src).generic_string();
        const Rule* rule = RuleFor(file);
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string target = QuotedInclude(line);
            if (target.empty()) continue;
            std::string why;
            // A file without a rule skips this step but still meets the activity check below.
            if (rule)
                for (const std::string& f : rule->forbidden)
                    if (target.rfind(f, 0) == 0) why = rule->folder + "/ must not include " + f;
            // An activity stands on the shared layers, never on another activity.
            const std::string from = ActivityOf(file), to = ActivityOf(target);
            // Both sides must lie in an activity folder, so a header directly in minigames/ is
            // open to all of them. This reason replaces one found above, and a line yields at most
            // one fault.
            if (!from.empty() && !to.empty() && from != to) why = "one activity includes another";
            if (!why.empty())
                faults.push_back("src/" + file + ":" + std::to_string(n) + ": " + target + " (" + why + ")");
        }
    }
    // The faults are gathered over the whole tree before this single check, so one run lists them
    // all. The text is built only when the check fails.
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        return all;
    }();
}
