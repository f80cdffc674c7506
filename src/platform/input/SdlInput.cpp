/*
 * Translates SDL events into the pointer and key events that Input queues, with positions turned
 * from SDL's top-left origin to the screen's bottom-left one. HandleEvent chooses by event type
 * and ignores types it does not list; the helpers convert coordinates, finger identity, buttons
 * and keys. Nothing is kept between events. Losing focus or going to the background cancels held
 * fingers.
 */
#include "platform/input/SdlInput.h"

#include "platform/input/ApplicationFocus.h"

#include <SDL2/SDL_touch.h>
#include <SDL2/SDL_video.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace {
// Mouse coordinates are in window points, which differ from the screen's pixels on high-density
// displays; without a window (tests) the two are taken as equal.
Vector2 MouseToScreen(Uint32 windowId, int x, int y) {
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // In a 400 by 800 point window on an 800 by 1600 screen, mouse (100, 200) scales by 2 and
        // flips to (200, 1200). A window without a size keeps scale 1, which avoids dividing by
        // zero.
        if (ww > 0 && wh > 0)
            sx = static_cast<float>(Screen::Width()) / ww, sy = static_cast<float>(Screen::Height()) / wh;
    }
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions from 0 to 1 with y downward, so the window's size is not
// needed.
Vector2 FingerToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.f - y) * static_cast<float>(Screen::Height())};
}

// Mixes both ids so that the same finger number on two devices gives two keys, while one pair
// keeps its key from press to lift. Unsigned arithmetic lets the multiplication wrap without
// undefined behavior.
long long FingerKey(SDL_TouchID device, SDL_FingerID finger) {
    return static_cast<long long>((static_cast<unsigned long long>(device) * 0x9E3779B97F4A7C15ULL) ^
                                  static_cast<unsigned long long>(finger));
}

// SDL counts middle before right, while Input has right as 1 and middle as 2. Other buttons give
// -1, which HandleEvent drops.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The Android back button counts as Escape and keypad Enter as Return. out is written only when
// the result is true.
bool Key(SDL_Keycode sym, SDL_Scancode scan, KeyCode& out) {
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK || scan == SDL_SCANCODE_AC_BACK)
        return out = KeyCode::Escape, true;
    if (sym == SDLK_SPACE) return out = KeyCode::Space, true;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return out = KeyCode::Return, true;
    if (sym == SDLK_BACKSPACE) return out = KeyCode::Backspace, true;
    return false;
}
}  // namespace

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as mouse events; the finger events already carry it, so
            // passing on both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = MouseButton(e.button.button);
            if (b < 0) return;
            Input::QueuePointer({PointerSource::Mouse,
                                 e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, b,
                                 MouseToScreen(e.button.windowID, e.button.x, e.button.y)});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::QueuePointer({PointerSource::Mouse, PointerAction::Move, 0,
                                 MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y)});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: touches that SDL makes up from the mouse, which the mouse cases
            // already handle.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                              : e.type == SDL_FINGERUP ? PointerAction::Up
                                                       : PointerAction::Move;
            Input::QueuePointer({PointerSource::Finger, a, FingerKey(e.tfinger.touchId, e.tfinger.fingerId),
                                 FingerToScreen(e.tfinger.x, e.tfinger.y)});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key keeps sending key-down events, which are not new presses.
            if (e.key.repeat) return;
            KeyCode k;
            if (Key(e.key.keysym.sym, e.key.keysym.scancode, k)) Input::QueueKey(k, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_WINDOWEVENT:
            // A press whose release the window will never see must not stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::QueueCancelAll();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ApplicationFocus::changed.Invoke(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            Input::QueueCancelAll();
            return;
        default:
            return;
    }
}
