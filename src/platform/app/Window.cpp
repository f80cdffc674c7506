/*
 * Opens the SDL window with its OpenGL ES context, or sets up offscreen rendering, and connects it
 * to the renderer, the screen size and the program's event flow. Module hands the program Init,
 * PumpEvents and Shutdown. Init reads the flags and picks one of the two modes; PumpEvents drains
 * SDL's queue each frame; Shutdown saves the last picture, then takes down the renderer before the
 * context it draws with. The window state is shared through the globals below, and a null gWindow
 * stands for headless or not open.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DisplayLoss.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Font.h"
#include "platform/render/GL.h"
#include "platform/render/Renderer.h"
#include "platform/system/DeviceInfo.h"

namespace {
SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;
// The sleep setting last passed on to SDL, kept so that SDL is called on a change and not every
// frame.
int gSleepTimeout = 0;
int gRefreshRate = 0;
// Size in pixels, which on a high-density display can differ from the window's size; Present uses
// it as the target of its copy.
int gDrawableWidth = 0, gDrawableHeight = 0;
std::string gScreenshot;

// A static inside a function is built on first use, so the sink can be set whatever order the
// program's other statics start in.
Window::EventSink& Sink() {
    static Window::EventSink sink;
    return sink;
}

void ApplySleepTimeout() {
    if (!gWindow || Screen::SleepTimeout() == gSleepTimeout) return;
    gSleepTimeout = Screen::SleepTimeout();
    if (gSleepTimeout == Screen::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Asked once and on every resize: on X the question is a round trip to the server.
void UpdateScreenSize() {
    SDL_GL_GetDrawableSize(gWindow, &gDrawableWidth, &gDrawableHeight);
    Screen::SetSize(gDrawableWidth, gDrawableHeight);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(gWindow);
    // Some displays report no rate, or SDL cannot tell which display the window is on; frame
    // pacing still needs a number, so 60 stands in.
    gRefreshRate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
}

// The renderer calls this with a finished frame. Framebuffer 0 means the picture is already in the
// back buffer and needs a swap alone; another framebuffer is first copied across, stretched to the
// drawable's size if the two differ.
void Present(unsigned framebuffer, int width, int height) {
    if (!gWindow) return;
    if (framebuffer == 0) {  // drawn straight into the back buffer
        SDL_GL_SwapWindow(gWindow);
        return;
    }
    const int w = gDrawableWidth, h = gDrawableHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor box left on by drawing would clip the copy as well.
    glDisable(GL_SCISSOR_TEST);
    // At equal sizes pixels map one to one and nearest keeps them exact. A 720x1280 frame shown in
    // a 360x640 drawable goes through linear filtering instead.
    glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      w == width && h == height ? GL_NEAREST : GL_LINEAR);
    // Binds both the read and the draw target back to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(gWindow);
}

// Returns false so that a failing start-up step can log its reason and return in one statement.
bool Fail(const std::string& line) {
    LogSink::Error("toyphone: " + line);
    return false;
}

// Copes with a half-opened window, which is how OpenWindow uses it when a later step fails. The
// context goes before the window it was made for, and the cleared pointers make IsOpen and
// PumpEvents see no window.
void CloseWindow() {
    if (gContext) SDL_GL_DeleteContext(gContext);
    if (gWindow) SDL_DestroyWindow(gWindow);
    gContext = nullptr;
    gWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The order matters: video driver, size, GL attributes, window, context, renderer. Each failure
// undoes what was opened before it and returns false.
bool OpenWindow(int width, int height, bool fitDisplay) {
    const char* noDisplay = "no display to open a window on (";
    const char* useHeadless = "); run with --headless to render offscreen";
    // Without a display SDL falls back to its offscreen driver and would run unseen.
    if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
        return Fail(std::string(noDisplay) + "neither DISPLAY nor WAYLAND_DISPLAY is set" + useHeadless);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail(std::string(noDisplay) + SDL_GetError() + useHeadless);
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver named in SDL_VIDEODRIVER is taken as meant, even one that shows nothing; the same
    // driver chosen by SDL itself is an error.
    if (!Set("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Fail(std::string(noDisplay) + "SDL found only its '" + driver + "' driver" + useHeadless);
    }
    // The default portrait window is taller than many landscape displays; it shrinks to fit.
    if (SDL_Rect usable; fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int asked = height;
        Window::FitToDisplay(width, height, usable.w, usable.h);
        if (height != asked)
            LogSink::Info("window: " + std::to_string(width) + "x" + std::to_string(height) + " to fit a " +
                          std::to_string(usable.w) + "x" + std::to_string(usable.h) + " display");
    }
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // masks, when drawing straight to the window
    gWindow = SDL_CreateWindow("Toy Phone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!gWindow) {
        // Copied before CloseWindow, whose own SDL calls may replace the error text.
        std::string why = SDL_GetError();
        CloseWindow();
        return Fail("cannot open a window (" + why + "); run with --headless to render offscreen");
    }
    // The handler belongs to Xlib, so it is installed only when SDL really chose its X11 driver.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        DisplayLoss::Install();
    gContext = SDL_GL_CreateContext(gWindow);
    if (!gContext || SDL_GL_MakeCurrent(gWindow, gContext) != 0) {
        std::string why = SDL_GetError();
        CloseWindow();
        return Fail("no OpenGL ES 3.0 context for the window (" + why +
                    "); run with --headless to render offscreen");
    }
    // Makes each swap wait for the display's vertical refresh.
    SDL_GL_SetSwapInterval(1);
    // Has to come before the renderer starts, which is given the size that this stores in Screen.
    UpdateScreenSize();
    if (!Renderer::InitWithCurrentContext(Screen::Width(), Screen::Height())) {
        CloseWindow();
        return false;
    }
    Renderer::SetPresenter(Present);
    // The stencil size asked for above is a request, so the size actually granted is read back.
    // With fewer than 8 bits, masks would not work in the window's own buffer and straight drawing
    // is not turned on.
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil >= 8) Renderer::DrawStraightToWindow(true);
    // An idle screen costs nothing: a frame that would show what the window shows is not drawn.
    Renderer::SetSkipUnchangedFrames(true);
    Renderer::SetAmbientFrameRate(Window::AmbientFrameRate);
    gSleepTimeout = 0;
    ApplySleepTimeout();
    return true;
}

// Bad flag values are reported before a window or renderer is opened, so those failures have
// nothing to undo.
bool Init(const CommandLine& cl) {
    int width = Window::DefaultWidth, height = Window::DefaultHeight;
    if (cl.Has("--size") && !Window::ParseSize(cl.Get("--size"), width, height))
        return Fail("--size wants WIDTHxHEIGHT such as 720x1280, not '" + cl.Get("--size") + "'");
    // Kept until Shutdown, which writes the picture if the name is not empty.
    gScreenshot = cl.Get("--screenshot");
    if (cl.Has("--safe-insets")) {
        DeviceInfo::SafeInsets in;
        const std::string text = cl.Get("--safe-insets");
        // Four numbers are needed, in the order left, top, right, bottom: 0,90,0,40 keeps 90
        // pixels clear at the top and 40 at the bottom.
        if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &in.left, &in.top, &in.right, &in.bottom) != 4)
            return Fail("--safe-insets wants L,T,R,B in pixels such as 0,90,0,40, not '" + text + "'");
        DeviceInfo::SetSafeInsets(in);
    }
    if (cl.Has("--headless")) {
        if (!Renderer::InitHeadless(width, height))
            return Fail("headless rendering needs Mesa's EGL (libegl-mesa0, llvmpipe); see the line above");
        Renderer::SetRenderEveryFrame(cl.Has("--render-every-frame"));
        return true;
    }
    // A size asked for on the command line is kept as it is.
    return OpenWindow(width, height, !cl.Has("--size"));
}

// The picture is saved first, while the renderer still has its frame; if that fails the program is
// asked to quit with code 1. The renderer goes before CloseWindow because its GL objects need a
// live context to be freed.
void Shutdown() {
    if (!gScreenshot.empty() && !Renderer::SaveScreenshot(gScreenshot)) Application::RequestQuit(1);
    // Present and the frame-skipping settings were chosen for this window, so they are put back
    // before the renderer stops.
    Renderer::SetPresenter(nullptr);
    Renderer::SetRenderEveryFrame(true);
    Renderer::SetSkipUnchangedFrames(false);
    Renderer::Shutdown();
    Font::CloseAll();
    if (gWindow) CloseWindow();
}

// Empties the whole queue, so a frame starts with the latest size and input. Headless there is no
// window and no event is read.
void PumpEvents() {
    if (!gWindow) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            Application::RequestQuit(0);
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdateScreenSize();
        else if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture) {
            LogSink::Error("the audio device went away; stopping");
            Application::RequestQuit(1);
        }
        // What the window showed may be gone (uncovered, restored, resized): draw it again.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
             e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            Renderer::RequestFrame();
        // The sink also gets the events handled above, such as a quit or a resize.
        if (Sink()) Sink()(e);
    }
    // Checked every frame, so a change of the sleep setting by game code takes effect on the next
    // one.
    ApplySleepTimeout();
}

// A flag check answers with an empty string when the value is fine, otherwise with the message to
// show.
std::string CheckSize(const std::string& flag, const std::string& value) {
    int w = 0, h = 0;
    if (Window::ParseSize(value, w, h)) return "";
    return flag + " wants WIDTHxHEIGHT such as 720x1280, not '" + value + "'";
}

// Checked before the run: a long run that cannot save its picture at the end is time lost.
std::string CheckScreenshot(const std::string& flag, const std::string& value) {
    std::filesystem::path p(value);
    std::string ext = p.extension().string();
    // Lower-cased so that shot.PNG passes too. The cast matters because tolower is undefined for
    // negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower((unsigned char)c));
    if (ext != ".png" || p.stem().empty())
        return flag + " writes PNG files; give it a name ending in .png, not '" + value + "'";
    // A bare file name has no parent path and is written to the current folder.
    std::string folder = p.parent_path().empty() ? "." : p.parent_path().string();
    std::error_code ec;
    // With an error code passed in, a failed lookup gives false instead of throwing.
    if (!std::filesystem::is_directory(folder, ec))
        return flag + ": there is no folder '" + folder + "' to write '" + value + "' into";
    // Creating a file takes write permission on the folder and also search permission to reach
    // into it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return flag + ": the folder '" + folder + "' cannot be written to (" + std::strerror(errno) + ")";
    return "";
}
}  // namespace

AppModule Window::Module() {
    return {
        .name = "window",
        .flags = {{"--size", "WxH", "window (or headless screen) size in pixels, default 720x1280",
                   CheckSize},
                  // A desktop has no notch; this stands one in, to see the safe-area panels at work.
                  {"--safe-insets", "L,T,R,B",
                   "pixels of the screen's edges a notch or rounded corners keep unsafe"},
                  {"--screenshot", "FILE.png", "write the last frame as a PNG when the program ends",
                   CheckScreenshot},
                  {"--render-every-frame", "", "headless: draw every frame, not only those looked at"}},
        .init = Init,
        .shutdown = Shutdown,
        .beginFrame = PumpEvents,
    };
}

void Window::SetEventSink(EventSink sink) {
    // A null sink becomes an empty std::function, which PumpEvents tests for before calling.
    Sink() = std::move(sink);
}
bool Window::IsOpen() {
    return gWindow != nullptr;
}
int Window::RefreshRate() {
    return gWindow ? gRefreshRate : 0;
}
SDL_Window* Window::Handle() {
    return gWindow;
}

void Window::FitToDisplay(int& width, int& height, int displayW, int displayH) {
    if (displayW <= 0 || displayH <= 0 || width <= 0 || height <= 0) return;
    const double scale = std::min({1.0, 0.9 * displayH / height, 0.9 * displayW / width});
    if (scale >= 1.0) return;
    // Never below 16, the smallest side ParseSize accepts, even if the shape suffers.
    width = std::max(16, static_cast<int>(std::floor(width * scale)));
    height = std::max(16, static_cast<int>(std::floor(height * scale)));
}

bool Window::ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed. The fourth catches trailing text: 720x1280px
    // converts four and is refused, while 720x converts two.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    // Written only after every test has passed, so on failure the caller's defaults stay
    // untouched.
    width = w, height = h;
    return true;
}
