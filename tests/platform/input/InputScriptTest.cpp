/*
 * Checks the text format for scripted input, its playback and its recording. Parse turns lines
 * into commands and logs the ones it refuses; InputScriptPlayer carries the commands out as frames
 * are stepped; InputRecorder writes live input in the same format. The playback tests step a
 * Harness and note the touch shown in each frame, so timing is compared frame by frame. Script
 * coordinates count from the top left, while Input reports y from the bottom of the screen.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "../system/TempFolder.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/VirtualFinger.h"
#include "support/Harness.h"

namespace {
using K = InputCommand::Kind;
// Fills the fields in the order the rows need them, so that a row can leave out what its command
// does not use.
InputCommand Cmd(K kind, Vector2 p = {}, Vector2 to = {}, float s = 0, std::string text = {}) {
    InputCommand c;
    c.kind = kind, c.point = p, c.to = to, c.seconds = s, c.text = std::move(text);
    return c;
}
}  // namespace

TEST(InputScript, ParsesEachLineOrNamesWhyNot) {
    struct Row {
        const char* line;
        std::optional<InputCommand> command;  // nothing: the line is refused
        // Matters only when no command is expected: a text means the line is refused with that
        // message, a null pointer means it is skipped without an error, as for blank lines and
        // comments.
        const char* why = "";
    };
    // Some rows mark limits of the format: 1e99 is refused because it exceeds the range of a
    // float, a screenshot path takes the rest of the line with its spaces, command names are
    // case-sensitive, and a wait of 0 is allowed while a negative one is not.
    const Row rows[] = {
        {"tap 100 200", Cmd(K::Tap, {100, 200})},
        {"  down 1.5 2.25  ", Cmd(K::Down, {1.5f, 2.25f})},
        {"move 0 0", Cmd(K::Move, {0, 0})},
        {"up 3 4 # lift", Cmd(K::Up, {3, 4})},
        {"drag 10 20 30 40 0.5", Cmd(K::Drag, {10, 20}, {30, 40}, 0.5f)},
        {"wait 0", Cmd(K::Wait)},
        {"wait 1.25", Cmd(K::Wait, {}, {}, 1.25f)},
        {"key back", Cmd(K::Key, {}, {}, 0, "back")},
        {"screenshot shots/home screen.png", Cmd(K::Screenshot, {}, {}, 0, "shots/home screen.png")},
        {"quit", Cmd(K::Quit)},
        {"# a comment", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
        {"tap 100", std::nullopt, "tap takes 2 numbers, found 1"},
        {"tap 1 2 3", std::nullopt, "tap takes 2 numbers, found 3"},
        {"tap a 2", std::nullopt, "'a' is not a number"},
        {"tap 1e99 2", std::nullopt, "'1e99' is not a number"},
        {"tap nan 2", std::nullopt, "'nan' is not a number"},
        {"wait -1", std::nullopt, "wait takes seconds >= 0"},
        {"wait 2s", std::nullopt, "'2s' is not a number"},
        {"drag 1 2 3 4", std::nullopt, "drag takes 5 numbers, found 4"},
        {"drag 1 2 3 4 -0.1", std::nullopt, "drag takes seconds >= 0"},
        {"key home", std::nullopt, "unknown key 'home'"},
        {"key", std::nullopt, "key needs a key"},
        {"screenshot", std::nullopt, "screenshot needs a file"},
        {"quit now", std::nullopt, "quit takes 0 numbers, found 1"},
        {"jump 1 2", std::nullopt, "unknown command 'jump'"},
        {"TAP 1 2", std::nullopt, "unknown command 'TAP'"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        Harness h;
        InputScript s = InputScript::Parse(std::string("wait 9\n") + r.line + "\n", "t.script");
        if (r.command) {
            ASSERT_EQ(s.commands.size(), 2u);
            InputCommand want = *r.command;
            // Parse stores the source line in each command, so the expected one needs it before
            // the two are compared.
            want.line = 2;
            EXPECT_EQ(s.commands[1], want);
            // Round trip through Format; only the kind is compared, not the numbers or the text.
            EXPECT_EQ(InputScript::Parse(InputScript::Format(s.commands[1]), "f").commands.at(0).kind,
                      want.kind);
            EXPECT_TRUE(h.Errors().empty());
        } else if (r.why) {
            EXPECT_EQ(s.commands.size(), 1u);
            EXPECT_EQ(s.badLines, 1);
            EXPECT_TRUE(h.Logged(std::string("t.script:2: ") + r.why))
                << (h.Errors().empty() ? "" : h.Errors()[0]);
        } else {
            EXPECT_EQ(s.commands.size(), 1u);
            EXPECT_EQ(s.badLines, 0);
        }
    }
}

TEST(InputScript, LinesAfterABadOneStillPlay) {
    Harness h;
    InputScript s = InputScript::Parse("tap 1 2\r\nbogus\ntap 3 4", "x");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].line, 3);
    EXPECT_TRUE(h.Logged("x:2: unknown command 'bogus'"));
}

namespace {
// One entry per frame that had touches: the unscaled time and what Input showed.
struct Seen {
    double time;
    TouchPhase phase;
    Vector2 position;
};
// Steps first and looks afterwards, so each entry shows what code running in that frame could see.
// Frames without a touch add nothing, which means the result can be shorter than the frame count.
// Only the first touch is recorded. The optional counter grows by one for each frame with the back
// key down.
std::vector<Seen> PlayAndWatch(Harness& h, int frames, int* backHeldFrames = nullptr) {
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
        h.Step();
        if (backHeldFrames) *backHeldFrames += Input::GetKey(KeyCode::Escape);
        if (Input::TouchCount() > 0)
            seen.push_back({Time::UnscaledTimeD(), Input::GetTouch(0).phase, Input::GetTouch(0).position});
    }
    return seen;
}
}  // namespace

TEST(InputScript, PlaysOnTheFrameClock) {
    Harness h;  // 1/60 s frames; the screen is 720x1280
    InputScriptPlayer::Start(
        InputScript::Parse("tap 100 200\nwait 0.5\ndrag 0 0 100 0 0.25\nkey back\n", "p"));
    auto seen = PlayAndWatch(h, 30);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    // The script's y of 200 from the top becomes 1280 - 200 = 1080.
    EXPECT_EQ(seen[0].position, Vector2(100, 1080));
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    // At 1/60 s the wait of 0.5 s is 30 frames, so the drag must not show within this first
    // window.
    EXPECT_EQ(seen.size(), 2u) << "the wait holds the drag back";

    // The wait is counted from the frame in which the tap began, not from the one in which it
    // ended.
    const double dragStart = seen[0].time + 0.5;
    int held = 0;
    seen = PlayAndWatch(h, 40, &held);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front().time, dragStart, 1e-6);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.front().position, Vector2(0, 1280));
    // Leaves out the first and last entries, which are Began and Ended. Between them x must grow
    // in every frame, so the drag is spread over its 0.25 s and does not jump.
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, TouchPhase::Moved);
        EXPECT_GT(seen[i].position.x, seen[i - 1].position.x);
    }
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().position, Vector2(100, 1280));
    EXPECT_NEAR(seen.back().time, dragStart + 0.25, 1e-6);

    // The back key is held for a while, long enough for code that polls on the physics step.
    EXPECT_NEAR(held * h.FrameTime(), InputScriptKeyHold, h.FrameTime() + 1e-6);
    EXPECT_FALSE(InputScriptPlayer::IsPlaying());
    EXPECT_TRUE(h.Logged("input script p: done"));
}

TEST(InputScript, ScreenshotLinesGoToTheRenderer) {
    Harness h;
    std::vector<std::string> taken;
    // The hook is shared by all players, and the one set below captures a local by reference, so
    // the earlier value has to be back before the test returns.
    auto saved = InputScriptPlayer::takeScreenshot;
    InputScriptPlayer::takeScreenshot = [&](const std::string& p) { taken.push_back(p); };
    InputScriptPlayer::Start(InputScript::Parse("screenshot a.png\nwait 0.1\nscreenshot b.png", "s"));
    // Ten frames last about 0.17 s, enough to get past the 0.1 s wait to the second screenshot.
    h.Step(10);
    // With no hook the command is reported with its script line, and nothing is added to the list.
    InputScriptPlayer::takeScreenshot = nullptr;
    InputScriptPlayer::Start(InputScript::Parse("screenshot c.png", "s"));
    h.Step();
    InputScriptPlayer::takeScreenshot = saved;
    EXPECT_EQ(taken, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(h.Logged("s:1: no renderer to take 'c.png'"));
}

TEST(InputScript, ARecordingReplaysTheSameTouches) {
    // Declared outside the block because the recorded file is read after the first Harness is
    // gone.
    TempFolder tmp;
    std::vector<Seen> original, replayed;
    {
        Harness h;
        h.Step(3);
        ASSERT_TRUE(InputRecorder::Start(tmp / "run.script"));
        // A mouse press dragged in a few jumps with a pause, then a quick tap with a real finger
        // (which the recording takes because the mouse was released), then the back key.
        auto mouse = [](PointerAction a, float x, float y) {
            Input::QueuePointer({PointerSource::Mouse, a, 0, VirtualFinger::TopLeft(x, y)});
        };
        h.Step(5);
        mouse(PointerAction::Down, 100, 100);
        original = PlayAndWatch(h, 2);
        mouse(PointerAction::Move, 110, 100);
        // Queued in the same frame as the move before it, so the two reach the recording as one.
        // That is why three queued moves give two Move commands below.
        mouse(PointerAction::Move, 120, 105);
        auto more = PlayAndWatch(h, 10);
        mouse(PointerAction::Move, 200, 300);
        auto more2 = PlayAndWatch(h, 1);
        mouse(PointerAction::Up, 210, 300);
        auto more3 = PlayAndWatch(h, 7);
        VirtualFinger finger;
        finger.Tap(VirtualFinger::TopLeft(50, 60));
        auto more4 = PlayAndWatch(h, 4);
        Input::QueueKey(KeyCode::Escape, true);
        Input::QueueKey(KeyCode::Escape, false);
        h.Step();
        // Joins the pieces in the order they were watched, giving one list of touch frames for the
        // whole recording.
        for (auto* m : {&more, &more2, &more3, &more4}) original.insert(original.end(), m->begin(), m->end());
        // Ends the recording before the file is opened for reading below.
        InputRecorder::Stop();
    }
    std::ifstream in(tmp / "run.script");
    std::stringstream text;
    text << in.rdbuf();
    Harness h;
    InputScript script = InputScript::Parse(text.str(), "run.script");
    EXPECT_EQ(script.badLines, 0) << text.str();
    std::vector<K> kinds;
    for (auto& c : script.commands)
        if (c.kind != K::Wait) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Down, K::Move, K::Move, K::Up, K::Down, K::Up, K::Key}))
        << text.str();

    InputScriptPlayer::Start(script);
    // The recorded part took 30 frames, so 60 leave room for the whole replay.
    replayed = PlayAndWatch(h, 60);
    ASSERT_EQ(replayed.size(), original.size()) << text.str();
    // The two runs start their clocks at different points. Taking the gap between the first
    // touches out of each later time leaves the spacing between touches to be compared.
    const double shift = replayed[0].time - original[0].time;
    for (size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(replayed[i].phase, original[i].phase);
        EXPECT_EQ(replayed[i].position, original[i].position);
        EXPECT_NEAR(replayed[i].time - shift, original[i].time, 1e-6);
    }
}
