#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/render/DrawItem.h"

class Camera;
class CommandList;
class RenderTexture;

// The one sprite pipeline, OpenGL ES 3.0. Each frame, in the Render phase, it draws every camera
// (by depth) with the world's renderers sorted by sorting layer, order in layer, distance and
// hierarchy order, then the screen overlays; at the end of the frame it takes the screenshots
// asked for and presents. Everything goes through one batch, which breaks only where the
// material, texture, mask or clip state changes.
//
// Immediate API, for the UI toolkit and custom renderers. Call it from
//   - Renderer2D::Render (world or camera-space canvases: sorted with the world), or
//   - an overlay pass (AddOverlayPass, or a Renderer2D whose DrawsInOverlay() is true: drawn
//     after every camera, in sort order, in screen pixels), or
//   - between BeginPass and EndPass (anything into a render texture or the screen).
// DrawItem::space picks world units (the pass's camera) or the target's pixels per item.
// PushClipRect/PopClipRect clip to a rectangle of target pixels (scroll views); PushMask/PopMask
// clip to a shape's opaque pixels through the stencil (UI masks nest: children of a second mask
// see only where both masks are). Items with maskInteraction VisibleInsideMask are drawn only
// inside the open masks, VisibleOutsideMask only outside them.
class Renderer {
public:
    // A GL context of our own: EGL on Mesa's surfaceless platform (no display, no GPU needed).
    static bool InitHeadless(int width, int height);
    // The window's context (SDL) is current on this thread.
    static bool InitWithCurrentContext(int width, int height);
    static void Shutdown();
    static bool IsReady();
    static std::string Description();  // "llvmpipe ... | OpenGL ES 3.2 Mesa ..."

    // The frame: what the Render phase and the end of the frame run.
    static void RenderFrame();
    static void EndFrame();
    // Called at the end of each frame to show it (the window swaps buffers).
    static void SetPresenter(std::function<void(unsigned framebuffer, int width, int height)> present);
    static uint64_t FramesRendered();

    // Whether every frame is drawn (the default, and what the renderer's own tests rely on).
    // Off, a frame is drawn only when something looks at it: a RequestFrame, a screenshot asked
    // for, or a read of the screen's pixels (which draws the skipped frame on the spot). The
    // game's logic, animation and audio run the same either way; only the GPU work is skipped.
    static void SetRenderEveryFrame(bool every);
    static bool RendersEveryFrame();
    // The current frame (or the next one, between frames) is drawn even when frames are skipped.
    static void RequestFrame();
    // When the screen does not hold the last frame (it was skipped, or swapped away), draws it now
    // from the world as it stands: before the world goes, for a screenshot taken at the end.
    static void DrawIfStale();
    // Whether a frame that would draw exactly what the last one drew (same geometry, states,
    // textures and material properties) is left undrawn and unpresented (a window's idle screen).
    static void SetSkipUnchangedFrames(bool skip);
    // The screen is the current context's default framebuffer (a window's back buffer, which
    // needs 8 stencil bits), presented by a swap; off, frames go to an offscreen target first.
    static void DrawStraightToWindow(bool direct);
    static uint64_t FramesSkippedUnchanged();
    // With skipping on: a frame whose only changes are ambient motion (AmbientMotion.h) is drawn
    // at most this many times a second, while nothing else is lively (0, the default: every
    // change is drawn at once). NoteLively keeps the full rate for a moment: a finger on the
    // screen, or a tween that answers one, is never drawn at the idle rate.
    static void SetAmbientFrameRate(float framesPerSecond);
    static void NoteLively();
    static uint64_t FramesSkippedAmbient();
    // Lively frames whose changes took less than half the screen, drawn only there (into the kept
    // frame target, copied to the window whole).
    static uint64_t FramesDrawnInPart();
    // Between a renderer's BeginAmbient and EndAmbient, what is drawn moves by ambient motion.
    static void BeginAmbient();
    static void EndAmbient();
    // GPU draw calls issued so far (batching: consecutive geometry with equal state is one).
    static uint64_t DrawCalls();

    // Immediate drawing (see above).
    static void DrawQuad(const DrawItem& item);
    static void DrawTriangles(const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                              size_t indexCount, const DrawItem& state);
    static void PushClipRect(Rect pixels);
    static void PopClipRect();
    static void PushMask(const DrawItem& shape, float alphaCutoff = 0.5f);
    static void PopMask();
    // Sends what is batched to the GPU (reading pixels does it for you).
    static void Flush();

    // Overlays drawn after every camera in screen pixels, by `order` (lower first, after the
    // overlay renderers of the same order). Returns an id for RemoveOverlayPass.
    static int AddOverlayPass(int order, std::function<void()> draw);
    static void RemoveOverlayPass(int id);

    struct Pass {
        RenderTexture* target = nullptr;            // null: the screen
        const Camera* camera = nullptr;             // world items; null: Camera::Main(), or viewProjection
        const Matrix4x4* viewProjection = nullptr;  // world items, in place of a camera
        bool clear = false;
        Color clearColor = Color::Clear();
    };
    static bool BeginPass(const Pass& pass);
    static void EndPass();
    // The camera whose pass is being drawn (null in overlays and custom passes).
    static const Camera* CurrentCamera();
    // Pixels per world unit of the pass being drawn (text rasterises at this size).
    static float CurrentPixelsPerUnit();
    static Vector2 CurrentTargetSize();

    // Draws the world as `camera` sees it into its target (or `target`), outside the frame.
    static void RenderCamera(const Camera& camera, RenderTexture* target = nullptr);
    // Runs a command list at once.
    static bool Execute(const CommandList& commands);
    static void Clear(RenderTexture* target, Color color);

    // Screens: the frame as drawn so far (for end-of-frame captures), and PNGs written after the
    // frame that is being drawn (or the next one, between frames).
    static Image ReadScreenPixels();
    static void RequestScreenshot(std::string path);
    static bool SaveScreenshot(const std::string& path);

    // Pixel-space projection of a target of this size (origin bottom-left).
    static Matrix4x4 PixelProjection(float width, float height);
    // Maps (0,0)-(1,1) onto the target: command lists that draw in texture space.
    static Matrix4x4 Ortho01();
};
