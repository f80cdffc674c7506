#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "framework/GameConstants.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Screen.h"
#include "platform/input/VirtualFinger.h"
#include "shell/ShellServices.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

// A toddler taps everything: every point of the home screen and of the selection screen must
// answer with a sound. Points are taken on an even grid, a fingertip or less apart; a tap that
// moves the child elsewhere (play, a tile, the home key, the gear) answers too, and the screen is
// opened afresh for the next point.
namespace {
struct Probe {
    Probe(bool home) : home(home) { Open(); }
    void Open() {
        h = std::make_unique<Harness>();
        h->DataDir();
        h->BootFramework();
        calls = std::make_unique<ShellCalls>();
        GameConstants::isShowHomeScreen = home;
        SelectionScreenHandler::LastScrollPos = 1;  // the grid at its top, as a first visit shows it
        h->Boot(static_cast<int>(GameScenes::SelectionScene));
        h->Advance(home ? 0.5f : 2.5f);  // the grid's entrance has popped every tile in
        h->RunUntil([] { return !ShellServices::IsTouchBlocked(); }, 3);
        dirty = false;
    }
    bool Answers(Vector2 p) {
        if (dirty) Open();
        AudioRecorder sounds;
        finger.Tap(p);
        h->Step(3);
        calls->Clear();
        // Anything but a sound-only answer may have changed the screen: start again from it.
        dirty = true;
        return !sounds.Plays().empty();
    }
    bool home;
    bool dirty = false;
    std::unique_ptr<Harness> h;
    std::unique_ptr<ShellCalls> calls;
    VirtualFinger finger;
};

std::string DeadPoints(bool home, int columns, int rows) {
    Probe probe(home);
    std::ostringstream dead;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            Vector2 p{(static_cast<float>(c) + 0.5f) * static_cast<float>(Screen::Width()) /
                          static_cast<float>(columns),
                      (static_cast<float>(r) + 0.5f) * static_cast<float>(Screen::Height()) /
                          static_cast<float>(rows)};
            if (!probe.Answers(p)) dead << " (" << p.x << ", " << p.y << ")";
        }
    return dead.str();
}
}  // namespace

TEST(TapProbe, EveryPointOfTheHomeAndSelectionScreensAnswersAtEveryScreenShape) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{720, 1280}, Size{1080, 2400}, Size{1536, 2048}}) {
        Screen::SetSize(s.w, s.h);
        EXPECT_EQ(DeadPoints(true, 10, 16), "") << "home, " << s.w << "x" << s.h << ": silent taps at";
        EXPECT_EQ(DeadPoints(false, 10, 16), "") << "selection, " << s.w << "x" << s.h << ": silent taps at";
    }
    Screen::SetSize(720, 1280);
}
