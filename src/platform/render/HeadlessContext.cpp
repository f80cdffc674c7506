/*
 * Creates and destroys one process-wide GL ES context that has no surface. Create opens the
 * display, binds the API, picks a config, then makes the context and makes it current, each step
 * needing the one before. A failure after the display is initialised goes through Destroy, so
 * Create can be tried again.
 */
#include "platform/render/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace {
EGLDisplay gDisplay = EGL_NO_DISPLAY;
EGLContext gContext = EGL_NO_CONTEXT;

// eglGetError reports on the latest EGL call and resets the code, so the message must be built
// before Destroy makes further calls.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", eglGetError());
    return std::string(what) + " failed (EGL error " + code + ")";
}
}  // namespace

bool HeadlessContext::Create(std::string& error) {
    if (gContext != EGL_NO_CONTEXT) return true;
    // An extension function, so it is looked up at run time and may be missing.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT (Mesa's EGL is needed for headless rendering)";
        return false;
    }
    gDisplay = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (gDisplay == EGL_NO_DISPLAY || !eglInitialize(gDisplay, &major, &minor)) {
        error = EglError("opening Mesa's surfaceless EGL display");
        // There is no initialised display to terminate, and clearing the handle makes Destroy
        // return early.
        gDisplay = EGL_NO_DISPLAY;
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglError("eglBindAPI(GLES)");
        Destroy();
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The context is then created without a config, which needs driver support but no surface
    // format.
    if (!eglChooseConfig(gDisplay, configAttribs, &config, 1, &count) || count == 0)
        config = EGL_NO_CONFIG_KHR;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    gContext = eglCreateContext(gDisplay, config, EGL_NO_CONTEXT, contextAttribs);
    if (gContext == EGL_NO_CONTEXT) {
        error = EglError("creating a GL ES 3.0 context");
        Destroy();
        return false;
    }
    if (!eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, gContext)) {
        error = EglError("making the surfaceless context current");
        Destroy();
        return false;
    }
    return true;
}

void HeadlessContext::Destroy() {
    // The display is the guard, not the context, so a half-finished Create is cleaned up too.
    if (gDisplay == EGL_NO_DISPLAY) return;
    // A context that is still current is not freed until it is released, so this comes before the
    // destroy.
    eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (gContext != EGL_NO_CONTEXT) eglDestroyContext(gDisplay, gContext);
    eglTerminate(gDisplay);
    gContext = EGL_NO_CONTEXT;
    gDisplay = EGL_NO_DISPLAY;
}

bool HeadlessContext::Exists() {
    return gContext != EGL_NO_CONTEXT;
}
