/*
 * Tests which links UrlOpener accepts and what it hands on. The first test puts a recorder in
 * place of the real opening and compares URLs; the other two let it look for xdg-open on a PATH
 * that starts with a temporary folder, where a small script leaves a file as proof that it ran.
 * Recorder and environment belong to the whole process, so small guard objects put them back at
 * the end of each test.
 */
#include "platform/system/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/system/Files.h"

namespace {
// Collects opened URLs while it lives. The recorder points at this object, so the destructor must
// take it out again.
struct RecordingOpener {
    std::vector<std::string> opened;
    RecordingOpener() {
        UrlOpener::SetRecorder([this](const std::string& url) { opened.push_back(url); });
    }
    ~RecordingOpener() { UrlOpener::SetRecorder({}); }
};

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(std::string n, const std::string& value) : name(std::move(n)) {
        // Copied before setenv replaces the value. An empty optional means the variable was not
        // set at all, which differs from set but empty and is restored by unsetting.
        if (const char* v = std::getenv(name.c_str())) old = v;
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};
}  // namespace

TEST(UrlOpener, OpensOnlyWebMailAndStoreLinks) {
    // Accepted links pass through unchanged, capitals in the scheme included, except market
    // details links, which become web addresses: details?id=a.b&reviewId=0 keeps its whole query
    // behind the store's https address. A market link without an id, or for a search, is refused.
    struct Case {
        std::string url;
        std::string opened;  // empty: refused
    } cases[] = {
        {"https://example.org/privacypolicy.php", "https://example.org/privacypolicy.php"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"mailto:help@example.org?subject=FeedBack%20-%20x&body=%0D%0A",
         "mailto:help@example.org?subject=FeedBack%20-%20x&body=%0D%0A"},
        {"market://details?id=com.toyphone.babyphone",
         "https://play.google.com/store/apps/details?id=com.toyphone.babyphone"},
        {"market://details?id=a.b&reviewId=0",
         "https://play.google.com/store/apps/details?id=a.b&reviewId=0"},
        {"market://details?id=", ""},
        {"market://search?q=pub:Someone", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"intent://scan/#Intent;scheme=zxing;end", ""},
        {"/usr/bin/xterm", ""},
        {"--help", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"https://example.org/a b", ""},
        {"https://example.org/\nx", ""},
        {"mailto:", ""},
        {"", ""},
    };
    RecordingOpener rec;
    LogCapture log;
    for (auto& c : cases) {
        rec.opened.clear();
        EXPECT_EQ(UrlOpener::Open(c.url), !c.opened.empty()) << c.url;
        if (c.opened.empty()) {
            EXPECT_TRUE(rec.opened.empty()) << c.url;
            // The log runs on across the cases, so the check looks for this URL's own message and
            // not for a count.
            EXPECT_TRUE(log.Contains("refused '" + c.url + "'")) << c.url;
        } else {
            EXPECT_EQ(rec.opened, std::vector<std::string>{c.opened});
        }
    }
}

// A stand-in xdg-open on PATH shows what the real one would receive: the URL as one argument,
// with shell syntax in it left alone.
TEST(UrlOpener, SpawnsXdgOpenWithTheUrlAsOneArgument) {
    TempFolder dir;
    std::string out = dir / "args.txt";
    std::string script = dir / "xdg-open";
    // The script writes the argument count and the first argument to a .tmp file and then renames
    // it, so the wait below never sees a half-written result.
    ASSERT_TRUE(Files::WriteText(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + out +
                                             ".tmp\"\nmv \"" + out + ".tmp\" \"" + out + "\"\n"));
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", dir.Path() + ":/usr/bin:/bin");
    ScopedEnv display("DISPLAY", ":99");
    ASSERT_FALSE(UrlOpener::HasRecorder());

    // If a shell ever read this text, ${IFS} would turn into a blank and touch would create the
    // file pwned. The URL has no literal blank, since such links are refused before anything is
    // started.
    std::string url = "https://example.org/?q=$(touch${IFS}" + dir.Path() + "/pwned);x=`id`&y='\"";
    ASSERT_TRUE(UrlOpener::Open(url));
    // The script runs in its own process, so its result is polled for, up to 500 times 10 ms, or
    // five seconds.
    for (int i = 0; i < 500 && !Files::Exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Files::ReadText(out), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(UrlOpener, WithoutADisplayNothingIsSpawned) {
    TempFolder dir;
    ASSERT_TRUE(Files::WriteText(dir / "xdg-open", "#!/bin/sh\ntouch \"" + (dir / "ran") + "\"\n"));
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", dir.Path() + ":/usr/bin:/bin");
    // Both display variables are emptied, since either one could count as a display on the machine
    // running the test.
    ScopedEnv display("DISPLAY", "");
    ScopedEnv wayland("WAYLAND_DISPLAY", "");
    LogCapture log;
    // The link itself is acceptable, so the answer is still true; only the log tells that nothing
    // was opened.
    EXPECT_TRUE(UrlOpener::Open("https://example.org"));
    // Something that must not happen cannot be waited for, so this gives a wrongly started script
    // time to leave its mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(Files::Exists(dir / "ran"));
    EXPECT_TRUE(log.Contains("no display"));
}
