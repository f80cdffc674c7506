#pragma once
#include <functional>
#include <string>

#include "platform/app/Application.h"

union SDL_Event;
struct SDL_Window;

// The program's window: an SDL2 window with an OpenGL ES 3.0 context, portrait 720x1280 unless
// --size says otherwise, resizable to any shape. With --headless there is no window: the
// renderer draws offscreen through EGL (Mesa's surfaceless platform) at the same size. Each
// frame starts by pumping the window's events: a resize sets Screen's size, closing the window
// quits, and every event goes to the event sink (the input layer registers one).
//
// --screenshot FILE.png writes the last frame when the program ends, in a window or headless.
// Headless, only the frames something looks at are drawn (screenshots, pixel reads, the last
// frame); --render-every-frame draws them all.
class Window {
public:
    // The window, GL and screenshot module of the program (--size, --screenshot).
    static AppModule Module();
    using EventSink = std::function<void(const SDL_Event&)>;
    // Replaces the sink; null stops forwarding.
    static void SetEventSink(EventSink sink);

    static bool IsOpen();
    // The display's refresh rate in frames per second (60 when the display does not say; 0
    // without a window). A window's frames are paced to it.
    static int RefreshRate();
    static SDL_Window* Handle();

    // "720x1280" -> 720, 1280. False for anything else (sizes 16..16384).
    static bool ParseSize(const std::string& text, int& width, int& height);
    // The window size for a display whose usable area is `displayW` x `displayH`: `width` x
    // `height` scaled down, keeping its shape, to at most 90 % of the display's height (and
    // width); sizes that fit already, or an unknown display (0), stay as they are.
    static void FitToDisplay(int& width, int& height, int displayW, int displayH);
    // How often a frame whose only changes are slow idle motion (render/AmbientMotion.h) is drawn:
    // a button that breathes once a second still reads as breathing, and an idle home screen on
    // two cores of a software rasteriser stays under a tenth of a core.
    static constexpr float AmbientFrameRate = 6;
    static constexpr int DefaultWidth = 720;
    static constexpr int DefaultHeight = 1280;
};
