#pragma once
#include <SDL2/SDL_events.h>

// Translates the window's SDL events into Input's feed. SDL doubles every touch as a mouse event
// (which = SDL_TOUCH_MOUSEID) and, with the matching hint, every click as a touch
// (touchId = SDL_MOUSE_TOUCHID); only the originals are taken, so one finger is one touch.
class SdlInput {
public:
    static void HandleEvent(const SDL_Event& event);
};
