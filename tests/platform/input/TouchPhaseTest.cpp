/*
 * Hands hand-built SDL events to SdlInput::HandleEvent, steps the Harness one frame and checks
 * what Input then reports. The first test is a table: each case runs on its own Harness, and each
 * of its frames delivers events, steps once and compares the touches, rendered to one string by
 * Describe, so that ids, phases, positions and deltas are checked together. The other tests look
 * at the mouse-button view of touches, at keys, and at VirtualFinger's world points seen through a
 * camera. Events have to be handed over before the step that should show them.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/input/VirtualFinger.h"
#include "platform/render/Camera.h"
#include "support/Harness.h"

// Real SDL event structs through the real translator; the screen is the default 720x1280, so a
// mouse at window (x, y) is at screen (x, 1280 - y) and a finger at (0.5, 0.25) is at (360, 960).
namespace {
// x and y stay in window pixels, counted down from the top; flipping y is left to the translator
// under test. `which` is 0 for an ordinary mouse, while SDL_TOUCH_MOUSEID marks the copy SDL makes
// of a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseDown(int x, int y, Uint32 which = 0) {
    return MouseButton(SDL_MOUSEBUTTONDOWN, x, y, which);
}
SDL_Event MouseUp(int x, int y, Uint32 which = 0) {
    return MouseButton(SDL_MOUSEBUTTONUP, x, y, which);
}
// The relative fields of the motion event stay 0, so an expected delta such as +20,+0 can only
// come from the translator comparing absolute positions.
SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// x and y are fractions of the window, from 0 to 1, with y going down: (0.25, 0.5) lands at
// 180,640. The default device only has to differ from SDL_MOUSE_TOUCHID, which marks the copies
// SDL makes of the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event FingerDown(SDL_FingerID id, float x, float y, SDL_TouchID d = 7) {
    return Finger(SDL_FINGERDOWN, id, x, y, d);
}
SDL_Event FingerMove(SDL_FingerID id, float x, float y, SDL_TouchID d = 7) {
    return Finger(SDL_FINGERMOTION, id, x, y, d);
}
SDL_Event FingerUp(SDL_FingerID id, float x, float y, SDL_TouchID d = 7) {
    return Finger(SDL_FINGERUP, id, x, y, d);
}
SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// "id Phase x,y" per touch, with "+dx,dy" when it moved, joined by " | ".
std::string Describe() {
    std::string out;
    for (const Touch& t : Input::Touches()) {
        char buf[96];
        // %g drops trailing zeros and keeps six significant digits, so 360.0 prints as 360 and
        // tiny float errors do not reach the comparison.
        std::snprintf(buf, sizeof buf, "%d %s %g,%g", t.fingerId, TouchPhaseName(t.phase), t.position.x,
                      t.position.y);
        if (!out.empty()) out += " | ";
        out += buf;
        // A touch that did not move gets no delta text, so the expected strings for Began also
        // assert a zero delta. %+g writes the sign of a zero too, hence "+20,+0".
        if (t.deltaPosition != Vector2(0, 0)) {
            std::snprintf(buf, sizeof buf, " %+g,%+g", t.deltaPosition.x, t.deltaPosition.y);
            out += buf;
        }
    }
    return out;
}

// The events of one frame go in together and in order, followed by a single step; an empty
// `expect` means no touch is reported.
struct Frame {
    std::vector<SDL_Event> events;
    std::string expect;
    // -1 leaves the block as it is, so a block set in one frame lasts through the following ones
    // until a frame sets 0.
    int block = -1;  // 0 / 1: switch the touch block before the events
};
struct Case {
    const char* name;
    bool multiTouch;
    std::vector<Frame> frames;
};
}  // namespace

// A touch shows one phase per frame, and what does not fit is held over: a press and release in
// one frame give Began, then Ended a frame later. Moves ahead of a release do merge with it, so 10
// to 20 to 40 to 50 is a single Ended with +40,+0. The list keeps the order of arrival and not of
// ids: a finger that takes the freed id 0 is still listed after id 1.
TEST(TouchPhases, FramesFromSdlEvents) {
    const Case cases[] = {
        {"mouse press, drag, hold, release",
         true,
         {{{MouseDown(10, 20)}, "0 Began 10,1260"},
          {{MouseMove(30, 20)}, "0 Moved 30,1260 +20,+0"},
          {{}, "0 Stationary 30,1260"},
          {{MouseUp(30, 20)}, "0 Ended 30,1260"},
          {{}, ""}}},
        {"a hovering mouse is no touch", true, {{{MouseMove(5, 5)}, ""}}},
        {"the mouse copies SDL makes of a finger are not counted",
         true,
         {{{FingerDown(1, .5f, .25f), MouseDown(360, 320, SDL_TOUCH_MOUSEID)}, "0 Began 360,960"},
          {{FingerMove(1, .5f, .5f), MouseMove(360, 640, SDL_TOUCH_MOUSEID)}, "0 Moved 360,640 +0,-320"},
          {{FingerUp(1, .5f, .5f), MouseUp(360, 640, SDL_TOUCH_MOUSEID)}, "0 Ended 360,640"}}},
        {"the touch copies SDL makes of the mouse are not counted",
         true,
         {{{MouseDown(10, 20), FingerDown(0, .1f, .1f, SDL_MOUSE_TOUCHID)}, "0 Began 10,1260"},
          {{MouseUp(10, 20), FingerUp(0, .1f, .1f, SDL_MOUSE_TOUCHID)}, "0 Ended 10,1260"}}},
        {"a press and release between two frames is Began, then Ended",
         true,
         {{{MouseDown(10, 20), MouseUp(10, 20)}, "0 Began 10,1260"}, {{}, "0 Ended 10,1260"}, {{}, ""}}},
        {"moves before a release in one frame end where the finger left",
         true,
         {{{MouseDown(10, 20)}, "0 Began 10,1260"},
          {{MouseMove(20, 20), MouseMove(40, 20), MouseUp(50, 20)}, "0 Ended 50,1260 +40,+0"}}},
        {"moves right after the press wait for the next frame",
         true,
         {{{MouseDown(10, 20), MouseMove(20, 20)}, "0 Began 10,1260"}, {{}, "0 Moved 20,1260 +10,+0"}}},
        {"two fingers; a freed id goes to the next finger",
         true,
         {{{FingerDown(1, .5f, .5f), FingerDown(2, .25f, .5f)}, "0 Began 360,640 | 1 Began 180,640"},
          {{FingerUp(1, .5f, .5f)}, "0 Ended 360,640 | 1 Stationary 180,640"},
          {{FingerDown(3, .75f, .5f)}, "1 Stationary 180,640 | 0 Began 540,640"}}},
        {"the same finger id on two devices is two fingers",
         true,
         {{{FingerDown(1, .5f, .5f, 7), FingerDown(1, .25f, .5f, 8)}, "0 Began 360,640 | 1 Began 180,640"}}},
        {"multi-touch off: only the first finger, and a second stays hidden for its whole press",
         false,
         {{{FingerDown(1, .5f, .5f), FingerDown(2, .25f, .5f)}, "0 Began 360,640"},
          {{FingerUp(1, .5f, .5f)}, "0 Ended 360,640"},
          {{FingerMove(2, .25f, .25f)}, ""},
          {{FingerUp(2, .25f, .25f)}, ""},
          {{FingerDown(2, .25f, .5f)}, "0 Began 180,640"}}},
        {"a touch in progress when the block starts still moves and ends",
         true,
         {{{MouseDown(10, 20)}, "0 Began 10,1260"},
          {{MouseMove(10, 40)}, "0 Moved 10,1240 +0,-20", 1},
          {{MouseUp(10, 40)}, "0 Ended 10,1240"}}},
        {"a finger that goes down while blocked stays hidden until it is lifted",
         true,
         {{{FingerDown(1, .5f, .5f)}, "", 1},
          {{FingerMove(1, .5f, .25f)}, "", 0},
          {{FingerUp(1, .5f, .25f)}, ""},
          {{FingerDown(1, .5f, .5f)}, "0 Began 360,640"}}},
        {"multi-touch off: a first finger hidden by the block still holds off a second one",
         false,
         {{{FingerDown(1, .5f, .5f)}, "", 1},
          {{FingerDown(2, .25f, .5f)}, "", 0},
          {{FingerUp(1, .5f, .5f)}, ""},
          {{FingerUp(2, .25f, .5f)}, ""},
          {{FingerDown(2, .25f, .5f)}, "0 Began 180,640"}}},
        {"losing focus cancels what is down; the late release is ignored",
         true,
         {{{MouseDown(10, 20)}, "0 Began 10,1260"},
          {{FocusLost()}, "0 Canceled 10,1260"},
          {{MouseUp(10, 20)}, ""}}},
        {"a press and a focus loss in one frame: Began, then Canceled",
         true,
         {{{MouseDown(10, 20), FocusLost()}, "0 Began 10,1260"}, {{}, "0 Canceled 10,1260"}, {{}, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases end with fingers still down, so the next one depends on a new Harness
        // starting without touches.
        Harness h;
        Input::SetMultiTouchEnabled(c.multiTouch);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            // The block is switched ahead of the events because a press is judged by the block in
            // force when it happens: a finger that went down under it stays hidden even after a
            // later frame lifts the block.
            if (f.block >= 0) Input::SetTouchBlocked(f.block == 1);
            for (const SDL_Event& e : f.events) SdlInput::HandleEvent(e);
            // Frames without events are stepped as well; that is how Stationary and the held-over
            // phases come to light.
            h.Step();
            EXPECT_EQ(Describe(), f.expect) << "frame " << i + 1;
        }
    }
}

// The pointer belongs to the first finger down. The stages share one Harness and build on each
// other: finger 2 is still down when finger 1 lifts, and must not take the pointer over.
TEST(TouchPhases, MouseButtonZeroIsThePrimaryPointer) {
    Harness h;
    SdlInput::HandleEvent(FingerDown(1, .5f, .5f));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(360, 640));

    // A second finger neither presses nor moves the pointer.
    SdlInput::HandleEvent(FingerDown(2, .25f, .25f));
    SdlInput::HandleEvent(FingerMove(1, .5f, .25f));
    h.Step();
    // Finger 1 was reported as pressed in the frame before, so a true here could only come from
    // finger 2. The position tells them apart too: finger 2 would put the pointer at x 180, not
    // 360.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(360, 960));

    SdlInput::HandleEvent(FingerUp(1, .5f, .25f));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // In the frame of the release the button already counts as not held, though GetMouseButtonUp
    // is true.
    EXPECT_FALSE(Input::GetMouseButton(0));
    SdlInput::HandleEvent(FingerUp(2, .25f, .25f));
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the second finger was never the pointer";

    // The right button is the mouse's own and makes no touch.
    SdlInput::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 7, 8, 0, SDL_BUTTON_RIGHT));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 0);
    // With no touch the pointer follows the mouse itself, flipped like a touch: 1280 - 8 = 1272.
    EXPECT_EQ(Input::MousePosition(), Vector2(7, 1272));

    // A press under the block is no press for the pointer either.
    Input::SetTouchBlocked(true);
    SdlInput::HandleEvent(MouseDown(10, 20));
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Press and release both arrive before the first step, so the key must show as down and held for
// one frame and as released in the next. The back key is read as Escape.
TEST(TouchPhases, KeysKeepAPressThatEndsBeforeTheFrame) {
    Harness h;
    auto key = [](Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    SdlInput::HandleEvent(key(SDL_KEYDOWN, SDLK_AC_BACK));
    SdlInput::HandleEvent(key(SDL_KEYUP, SDLK_AC_BACK));
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // The Escape key itself reaches the same KeyCode. It is left down, so the repeat below arrives
    // while the key is held.
    SdlInput::HandleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    h.Step();
    SdlInput::HandleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE, true));
    h.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "a key repeat is not a new press";
}

// Without a camera a world point has no place on the screen, so the tap must give a log line and
// no touch, not a touch somewhere arbitrary.
TEST(TouchPhases, InjectedWorldPointsLandWhereTheCameraShowsThem) {
    Harness h;
    VirtualFinger finger;
    finger.TapWorld({1, 2, 0});
    h.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(h.Logged("VirtualFinger: no camera"));

    auto* cam = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    // With x and y at 0 the world origin falls on the middle of the screen, 360,640.
    cam->GetTransform()->SetPosition({0, 0, -10});
    finger.DownWorld({1, 2, 0});
    h.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // 5.76 units above and below the centre of a 1280-pixel-high screen: 111.1 pixels a unit.
    const float ppu = 1280 / 11.52f;
    // World (1, 2) is 111.1 pixels right of the centre and 222.2 above it, about 471.1,862.2.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 360 + ppu, 1e-3);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 640 + 2 * ppu, 1e-3);
    finger.MoveWorld({0, 0, 0});
    h.Step();
    EXPECT_NEAR(Input::GetTouch(0).position.x, 360, 1e-3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
}
