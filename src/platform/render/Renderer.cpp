#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/GL.h"
#include "platform/render/GlState.h"
#include "platform/render/HeadlessContext.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RendererInternal.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/Texture.h"

namespace {
struct PassState {
    unsigned fbo = 0;
    RectInt viewport;
    Matrix4x4 world{1.f}, screen{1.f};
    const Camera* camera = nullptr;
    bool stencil = false;
    bool toScreen = false;  // the frame's screen, not a render texture
    float ppu = 100.f;
    std::vector<RectInt> clips;
    struct OpenMask {
        DrawItem shape;
        float cutoff;
    };
    std::vector<OpenMask> masks;
};

bool gReady = false;
bool gOwnContext = false;
RenderBatch gBatch;
std::shared_ptr<Texture> gWhite;
std::shared_ptr<RenderTexture> gFrame;
std::shared_ptr<Material> gMaskMaterial;
std::vector<PassState> gPasses;
std::vector<std::string> gScreenshots;
std::function<void(unsigned, int, int)> gPresenter;
uint64_t gFrames = 0;
bool gEveryFrame = true;
bool gFrameRequested = false;
// The last frame stepped was skipped: the screen still shows an older one.
bool gStale = false;
bool gDrewThisFrame = false;
bool gSkipUnchanged = false;
uint64_t gSkippedUnchanged = 0;
uint64_t gContentChanges = 0;
uint64_t gLastSignature = 0;
// What ambient motion draws, folded apart from the rest (see AmbientMotion.h).
int gAmbientDepth = 0;
uint64_t gAmbientSignature = 0, gLastAmbientSignature = 0;
uint64_t gSteadyItems = 0;
float gAmbientInterval = 0;
double gLastDrawTime = -1e9, gLivelyUntil = -1e9;
uint64_t gSkippedAmbient = 0;
uint64_t gPartialFrames = 0;
// Overdraw: a plain opaque rectangle over the whole screen (a screen's backdrop) hides all drawn
// before it. The dry run finds the last one; the real drawing then starts there.
uint64_t gScreenItems = 0, gCoverItem = 0;
// An idle window's frames that only ambient motion changed go to a kept frame target, and only
// the pixels ambient motion touched (now and in the last picture) are drawn again; the target
// is then copied to the window. Full frames go straight to the back buffer.
bool gIdle = false;       // the screen is the kept frame target this frame
bool gKeptValid = false;  // it holds the picture last presented
bool gDamageOn = false;
RectInt gDamage;
RectInt gAmbientBounds, gLastAmbientBounds;  // target pixels; width 0: none
bool gTargetPassInFrame = false;
// A lively window whose frames change only a small part of the screen (a finger tracing, one
// thing moving) draws only that part, into the kept frame target, at the full rate: the dry run
// records each screen item's look and place, and the part to draw is where the items differ
// from those of the picture shown.
struct ItemRecord {
    uint64_t look;   // state, transform and geometry
    RectInt pixels;  // where it falls on the target, a little wider
};
std::vector<ItemRecord> gItems, gShownItems;
uint64_t gStructure = 0, gShownStructure = 0;  // the frame's passes, viewports and clears
uint64_t gShownContent = ~0ull;                // gContentChanges when the picture shown was drawn
// Past this share of the screen a frame is drawn whole, straight to the window.
constexpr float kPartialShare = 0.5f;
// How long a touch or a lively tween keeps the full rate after it is last seen: the answer to a
// tap plays out smoothly even when it moves something that also breathes.
constexpr double kLivelyHold = 0.5;
bool gInFrame = false;
// The screen is the window's back buffer (no offscreen frame and no copy to present it).
bool gDirect = false;
int gNextOverlayId = 1;
bool gWarnedNoPass = false;

std::vector<SceneRenderer::OverlayPass>& Overlays() {
    static std::vector<SceneRenderer::OverlayPass> overlays;
    return overlays;
}

bool Direct() {
    return gDirect && !gIdle;
}

RectInt Union(const RectInt& a, const RectInt& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void EnsureFrameTarget() {
    // A window keeps its frame target once it has one: lively frames go back and forth between
    // drawing whole to the window and drawing a part into the target.
    if (Direct()) return;
    const int w = Screen::Width(), h = Screen::Height();
    if (!gFrame || gFrame->Width() != w || gFrame->Height() != h) {
        // The screen's own target is no content a sprite shows: making it changes no picture.
        const uint64_t changes = gContentChanges;
        gFrame = RenderTexture::Create(w, h, TextureFormat::RGBA8, true, "screen");
        gContentChanges = changes;
    }
}

Matrix4x4 ViewportPixels(const RectInt& v) {
    Matrix4x4 p(0.f);
    p[0][0] = 2.f / std::max(v.width, 1);
    p[1][1] = 2.f / std::max(v.height, 1);
    p[3][0] = -1.f - 2.f * v.x / std::max(v.width, 1);
    p[3][1] = -1.f - 2.f * v.y / std::max(v.height, 1);
    p[3][3] = 1.f;
    return p;
}

void Bind(const PassState& p) {
    glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
    glViewport(p.viewport.x, p.viewport.y, p.viewport.width, p.viewport.height);
}

bool InitCommon(int width, int height) {
    GlState::ContextCreated();
    if (!gBatch.Init()) return false;
    Image white(1, 1, 0xFFFFFFFFu);
    gWhite = Texture::FromImage(std::move(white), "white");
    gMaskMaterial = std::make_shared<Material>(Shader::Find("Hidden/SpriteMask"), "sprite mask");
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Screen::SetSize(width, height);
    gReady = true;
    EnsureFrameTarget();
    LogSink::Info("renderer: " + Renderer::Description() + ", " + std::to_string(width) + "x" +
                  std::to_string(height));
    return true;
}

BatchState StateFor(const DrawItem& item, const PassState& p, const Material*& material, bool& remap) {
    BatchState s;
    material = item.material ? item.material : Material::Default().get();
    Texture* own = material->OwnMainTexture();
    remap = own && own != item.texture;
    s.material = material;
    s.texture = own ? own : item.texture;
    s.space = item.space;
    // Blending an opaque picture at full alpha changes nothing but its cost.
    s.opaque = material == Material::Default().get() && s.texture && s.texture->IsOpaque() &&
               item.color.a >= 1.f && material->GetShader() &&
               material->GetShader()->Blend() == BlendMode::Alpha;
    if (p.stencil) {
        const int ui = static_cast<int>(p.masks.size());
        switch (item.maskInteraction) {
            case SpriteMaskInteraction::None:
                if (ui > 0) s.stencil = StencilMode::Inside, s.stencilRef = ui;
                break;
            case SpriteMaskInteraction::VisibleInsideMask:
                s.stencil = StencilMode::Inside, s.stencilRef = std::max(1, ui);
                break;
            case SpriteMaskInteraction::VisibleOutsideMask:
                s.stencil = StencilMode::Outside, s.stencilRef = std::max(1, ui);
                break;
        }
    }
    if (!p.clips.empty()) s.clip = true, s.scissor = p.clips.back();
    if (gDamageOn && p.toScreen && !gBatch.DryRun())
        s.scissor = s.clip ? s.scissor.Intersect(gDamage) : p.viewport.Intersect(gDamage), s.clip = true;
    return s;
}

Vertex* Append(const BatchState& s, size_t nv, size_t ni, uint32_t*& idx, uint32_t& base) {
    Vertex* v = gBatch.Append(s, nv, ni, idx, base);
    if (!v) {
        Renderer::Flush();
        v = gBatch.Append(s, nv, ni, idx, base);
    }
    return v;
}

uint64_t Mix(uint64_t h, const void* data, size_t bytes) {
    return FoldHash(h, data, bytes);
}

// Clip space to target pixels, a pixel wider all round for the edges' smoothing; width 0 when the
// vertices fall nowhere.
RectInt PixelBounds(const std::vector<Vertex>& vertices, const Matrix4x4& m, const RectInt& vp) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vertex& v : vertices) {
        const Vector4 c = m * Vector4(v.position, 1.f);
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    const int px0 = static_cast<int>(std::floor(vp.x + (x0 + 1.f) * 0.5f * vp.width)) - 2;
    const int py0 = static_cast<int>(std::floor(vp.y + (y0 + 1.f) * 0.5f * vp.height)) - 2;
    const int px1 = static_cast<int>(std::ceil(vp.x + (x1 + 1.f) * 0.5f * vp.width)) + 2;
    const int py1 = static_cast<int>(std::ceil(vp.y + (y1 + 1.f) * 0.5f * vp.height)) + 2;
    if (px1 <= px0 || py1 <= py0) return {};
    return {px0, py0, px1 - px0, py1 - py0};
}

// In a signature's dry run each item is taken here, and nothing goes to the batch: its look is
// folded into the frame's signature and, on the screen, recorded with its place. What ambient
// motion draws is folded into its own signature instead, with where it falls among the rest (so a
// mover that changes places counts). True in a dry run.
template <class Write>
bool DryRunItem(const BatchState& s, const PassState& p, size_t nv, size_t ni, Write&& write) {
    if (!gBatch.DryRun()) return false;
    static std::vector<Vertex> vertices;
    static std::vector<uint32_t> indices;
    vertices.resize(nv);
    indices.resize(ni);
    write(vertices.data(), indices.data(), 0);
    const Matrix4x4& m = s.space == DrawSpace::Screen ? p.screen : p.world;
    const uintptr_t ids[] = {reinterpret_cast<uintptr_t>(s.material), reinterpret_cast<uintptr_t>(s.texture),
                             static_cast<uintptr_t>(s.space),         static_cast<uintptr_t>(s.stencil),
                             static_cast<uintptr_t>(s.stencilRef),    static_cast<uintptr_t>(s.clip)};
    uint64_t look = Mix(0xcbf29ce484222325ull, ids, sizeof ids);
    if (s.clip) look = Mix(look, &s.scissor, sizeof s.scissor);
    look = Mix(look, &m[0][0], sizeof(Matrix4x4));
    look = Mix(look, vertices.data(), vertices.size() * sizeof(Vertex));
    look = Mix(look, indices.data(), indices.size() * sizeof(uint32_t));
    // Seen through a texture, an item may show anywhere.
    const RectInt pixels =
        p.toScreen ? PixelBounds(vertices, m, p.viewport) : RectInt{0, 0, Screen::Width(), Screen::Height()};
    if (p.toScreen) gItems.push_back({look, pixels});
    if (gAmbientDepth == 0) {
        ++gSteadyItems;
        gBatch.Fold(&look, sizeof look);
        return true;
    }
    gAmbientBounds = Union(gAmbientBounds, pixels);
    const uint64_t placed[] = {look, gSteadyItems};
    gAmbientSignature = Mix(gAmbientSignature, placed, sizeof placed);
    return true;
}

// Where two frames' items differ: what lies between their common start and their common end, in
// either frame.
RectInt Difference(const std::vector<ItemRecord>& was, const std::vector<ItemRecord>& now) {
    size_t head = 0;
    while (head < was.size() && head < now.size() && was[head].look == now[head].look) ++head;
    size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail].look == now[now.size() - 1 - tail].look)
        ++tail;
    RectInt changed{};
    for (size_t i = head; i < was.size() - tail; ++i) changed = Union(changed, was[i].pixels);
    for (size_t i = head; i < now.size() - tail; ++i) changed = Union(changed, now[i].pixels);
    return changed;
}

// Where an item falls on its target: wholly outside it (nothing to draw), or over all of it as
// a plain opaque rectangle (everything drawn before it on the screen is hidden).
enum class Reach { Outside, Inside, Covers };
Reach ReachOf(const DrawItem& item, const PassState& p, const BatchState& s) {
    const Matrix4x4 m = (item.space == DrawSpace::Screen ? p.screen : p.world) * item.transform;
    const Rect& r = item.rect;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector2 c :
         {Vector2(r.x, r.y), Vector2(r.xMax(), r.y), Vector2(r.x, r.yMax()), Vector2(r.xMax(), r.yMax())}) {
        const Vector4 v = m * Vector4(c.x, c.y, 0.f, 1.f);
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    if (x1 < -1.f || x0 > 1.f || y1 < -1.f || y0 > 1.f) return Reach::Outside;
    const bool plainOpaque = !item.texture && !item.material && item.color.a >= 1.f &&
                             item.mode == SpriteDrawMode::Simple && s.stencil == StencilMode::Off &&
                             !s.clip && p.toScreen &&
                             p.viewport == RectInt{0, 0, Screen::Width(), Screen::Height()};
    const bool upright = m[0][1] == 0.f && m[1][0] == 0.f;
    if (plainOpaque && upright && x0 <= -1.f && x1 >= 1.f && y0 <= -1.f && y1 >= 1.f) return Reach::Covers;
    return Reach::Inside;
}

// Counts the screen's items, and says whether this one is drawn: not when it lies behind the
// last backdrop the dry run found, nor when it is off the target.
bool Visible(const DrawItem* item, const PassState& p, const BatchState& s) {
    if (!p.toScreen) return !item || ReachOf(*item, p, s) != Reach::Outside;
    const uint64_t ordinal = ++gScreenItems;
    if (!gBatch.DryRun() && ordinal < gCoverItem) return false;
    if (!item) return true;
    const Reach reach = ReachOf(*item, p, s);
    if (reach == Reach::Covers && gBatch.DryRun() && !gTargetPassInFrame) {
        // Nothing before it shows: the signature starts again here, as the drawing will.
        gCoverItem = ordinal;
        Renderer::Flush();
        gBatch.ResetSignature();
        gAmbientSignature = 0xcbf29ce484222325ull;
        gSteadyItems = 0;
        gAmbientBounds = {};
        gItems.clear();
    }
    return reach != Reach::Outside;
}

bool InPass() {
    if (!gPasses.empty()) return true;
    if (!gWarnedNoPass) {
        gWarnedNoPass = true;
        LogSink::Warning(
            "renderer: a draw outside any pass was dropped (draw from Render(), an overlay pass, "
            "or between BeginPass and EndPass)");
    }
    return false;
}

void DrawCameraPass(const SceneList& list, const Camera& camera, RenderTexture* target) {
    Renderer::Pass p;
    p.target = target;
    p.camera = &camera;
    p.clear = camera.clearFlags == CameraClearFlags::SolidColor;
    p.clearColor = camera.backgroundColor;
    if (Renderer::BeginPass(p)) {
        SceneRenderer::DrawWorld(list, camera);
        Renderer::EndPass();
    }
}

void DrawStencilShape(const DrawItem& shape, float cutoff, StencilMode mode, int ref) {
    if (!InPass() || !gPasses.back().stencil) return;
    Renderer::Flush();
    gMaskMaterial->SetFloat("_Cutoff", cutoff);
    BatchState s;
    s.material = gMaskMaterial.get();
    s.texture = shape.texture ? shape.texture : gWhite.get();
    s.space = shape.space;
    s.stencil = mode;
    s.stencilRef = ref;
    const PassState& p = gPasses.back();
    if (!p.clips.empty()) s.clip = true, s.scissor = p.clips.back();
    if (gDamageOn && p.toScreen)
        s.scissor = s.clip ? s.scissor.Intersect(gDamage) : p.viewport.Intersect(gDamage), s.clip = true;
    auto counts = SpriteGeometry::Count(shape);
    const int depth = gAmbientDepth;
    gAmbientDepth = 0;  // a mask's shape is recorded as an item, never as ambient motion
    const bool dry =
        DryRunItem(s, p, counts.vertices, counts.indices,
                   [&](Vertex* v, uint32_t* i, uint32_t b) { SpriteGeometry::Write(shape, false, v, i, b); });
    gAmbientDepth = depth;
    if (dry) return;
    uint32_t* idx;
    uint32_t base;
    Vertex* v = Append(s, counts.vertices, counts.indices, idx, base);
    SpriteGeometry::Write(shape, false, v, idx, base);
    // The shared mask material carries this shape's cutoff: draw it before the next shape.
    Renderer::Flush();
}
}  // namespace

bool Renderer::InitHeadless(int width, int height) {
    if (gReady) {
        Screen::SetSize(width, height);
        EnsureFrameTarget();
        return true;
    }
    std::string error;
    if (!HeadlessContext::Create(error)) {
        LogSink::Error("renderer: no headless GL context: " + error);
        return false;
    }
    gOwnContext = true;
    return InitCommon(width, height);
}

bool Renderer::InitWithCurrentContext(int width, int height) {
    if (gReady) return true;
    gOwnContext = false;
    return InitCommon(width, height);
}

void Renderer::Shutdown() {
    if (!gReady) return;
    gPasses.clear();
    gBatch.Shutdown();
    gFrame.reset();
    gWhite.reset();
    gMaskMaterial.reset();
    gScreenshots.clear();
    gStale = gDrewThisFrame = gFrameRequested = gDirect = false;
    gLastSignature = gLastAmbientSignature = 0;
    gAmbientDepth = 0;
    gIdle = gKeptValid = gDamageOn = false;
    gLastDrawTime = gLivelyUntil = -1e9;
    gReady = false;
    GlState::ContextLost();
    if (gOwnContext) HeadlessContext::Destroy();
    gOwnContext = false;
}

bool Renderer::IsReady() {
    return gReady;
}

std::string Renderer::Description() {
    if (!gReady) return "no GL context";
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + " | " + str(GL_VERSION);
}

void Renderer::SetPresenter(std::function<void(unsigned, int, int)> present) {
    gPresenter = std::move(present);
}
uint64_t Renderer::DrawCalls() {
    return gBatch.DrawCalls();
}
uint64_t Renderer::FramesRendered() {
    return gFrames;
}

void Renderer::SetRenderEveryFrame(bool every) {
    gEveryFrame = every;
}
bool Renderer::RendersEveryFrame() {
    return gEveryFrame;
}
void Renderer::RequestFrame() {
    gFrameRequested = true;
}

void Renderer::DrawStraightToWindow(bool direct) {
    gDirect = direct;
    EnsureFrameTarget();
}

void Renderer::SetSkipUnchangedFrames(bool skip) {
    gSkipUnchanged = skip;
    gLastSignature = 0;
}
uint64_t Renderer::FramesSkippedUnchanged() {
    return gSkippedUnchanged;
}

void Renderer::SetAmbientFrameRate(float framesPerSecond) {
    gAmbientInterval = framesPerSecond > 0 ? 1.f / framesPerSecond : 0.f;
}
void Renderer::NoteLively() {
    gLivelyUntil = Time::UnscaledTimeD() + kLivelyHold;
}
uint64_t Renderer::FramesDrawnInPart() {
    return gPartialFrames;
}
uint64_t Renderer::FramesSkippedAmbient() {
    return gSkippedAmbient;
}
void Renderer::BeginAmbient() {
    ++gAmbientDepth;
}
void Renderer::EndAmbient() {
    if (gAmbientDepth > 0) --gAmbientDepth;
}

void RenderInternal::NoteContentChange() {
    ++gContentChanges;
}

namespace {
void DrawFrame(SceneList& list) {
    gInFrame = true;
    gScreenItems = 0;
    gTargetPassInFrame = false;
    // The screen is cleared once: by the first camera when it covers it with a solid colour.
    const auto& cameras = Camera::AllCameras();
    const Camera* first = cameras.empty() ? nullptr : cameras.front();
    const bool firstClears = first && !first->targetTexture &&
                             first->clearFlags == CameraClearFlags::SolidColor &&
                             first->rect == Rect{0, 0, 1, 1};
    if (!firstClears && Renderer::BeginPass({nullptr, nullptr, nullptr, true, Color::Black()}))
        Renderer::EndPass();
    for (Camera* camera : Camera::AllCameras()) DrawCameraPass(list, *camera, camera->targetTexture.get());
    if (Renderer::BeginPass({})) {
        SceneRenderer::DrawOverlays(list, Overlays());
        Renderer::EndPass();
    }
    gInFrame = false;
}

// What the frame would draw, as one number: a dry run through the same code as the real one.
uint64_t FrameSignature(SceneList& list) {
    gBatch.ResetSignature();
    gAmbientSignature = 0xcbf29ce484222325ull;
    gSteadyItems = 0;
    gCoverItem = 0;
    gAmbientBounds = {};
    gItems.clear();
    gStructure = 0xcbf29ce484222325ull;
    gBatch.SetDryRun(true);
    DrawFrame(list);
    gBatch.SetDryRun(false);
    gAmbientDepth = 0;
    gBatch.Fold(&gContentChanges, sizeof gContentChanges);
    return gBatch.Signature() | 1;  // never 0, which stands for "nothing drawn yet"
}
}  // namespace

void Renderer::RenderFrame() {
    if (!gReady) return;
    gDrewThisFrame = gEveryFrame || gFrameRequested || !gScreenshots.empty();
    const bool asked = gFrameRequested || !gScreenshots.empty();
    gFrameRequested = false;
    if (!gDrewThisFrame) {
        gStale = true;
        return;
    }
    gStale = false;
    EnsureFrameTarget();
    static SceneList list;
    SceneRenderer::Collect(list);
    gCoverItem = 0;
    bool ambientOnly = false;
    if (gSkipUnchanged) {
        const uint64_t signature = FrameSignature(list);
        const double now = Time::UnscaledTimeD();
        ambientOnly = signature == gLastSignature && !asked;
        if (ambientOnly) {
            if (gAmbientSignature == gLastAmbientSignature) {
                // The screen (and the frame target a pixel read sees) already shows exactly this.
                gDrewThisFrame = false;
                ++gSkippedUnchanged;
                return;
            }
            if (now - gLastDrawTime < gAmbientInterval && now >= gLivelyUntil) {
                // Only ambient motion moved, and its last picture is recent enough.
                gDrewThisFrame = false;
                ++gSkippedAmbient;
                return;
            }
        }
        gLastSignature = signature;
        gLastAmbientSignature = gAmbientSignature;
        gLastDrawTime = now;
    }
    // A frame whose changes cover a small part of the screen draws only that part.
    const RectInt screen{0, 0, Screen::Width(), Screen::Height()};
    RectInt changed{};
    bool partial = false;
    if (gSkipUnchanged && !ambientOnly && !asked && !gTargetPassInFrame && gStructure == gShownStructure &&
        gContentChanges == gShownContent) {
        changed = Difference(gShownItems, gItems).Intersect(screen);
        partial = static_cast<float>(changed.width) * changed.height <=
                  kPartialShare * static_cast<float>(screen.width) * screen.height;
    }
    // The kept target: drawn whole the first time, then only where things changed.
    gIdle = (ambientOnly || partial) && gDirect;
    gDamageOn = (ambientOnly || partial) && gKeptValid;
    if (partial && gDamageOn) ++gPartialFrames;
    if (gDamageOn)
        gDamage = ambientOnly ? Union(gAmbientBounds, gLastAmbientBounds).Intersect(screen) : changed;
    gLastAmbientBounds = gAmbientBounds;
    gShownItems.swap(gItems);
    gShownStructure = gStructure;
    gShownContent = gContentChanges;
    EnsureFrameTarget();
    DrawFrame(list);
    ++gFrames;
}

void Renderer::RenderCamera(const Camera& camera, RenderTexture* target) {
    if (!gReady) return;
    SceneList list;
    SceneRenderer::Collect(list);
    DrawCameraPass(list, camera, target);
}

void Renderer::EndFrame() {
    if (!gReady) return;
    Flush();
    auto requests = std::move(gScreenshots);
    gScreenshots.clear();
    for (auto& path : requests) SaveScreenshot(path);
    if (!gDrewThisFrame) return;
    gDrewThisFrame = false;
    if (gPresenter && Direct()) {
        gPresenter(0, Screen::Width(), Screen::Height());
        gStale = true;  // after the swap the back buffer holds nothing to read
    } else if (gPresenter && gFrame) {
        gPresenter(gFrame->Framebuffer(), gFrame->Width(), gFrame->Height());
    }
    gKeptValid = !Direct() && gFrame;  // the frame target holds what was just shown
    gDamageOn = false;
    // A surfaceless context never swaps, so Mesa would keep queueing every frame's commands (and
    // their memory) until something reads pixels back: hand the frame over and let it finish.
    if (gOwnContext) glFinish();
}

bool Renderer::BeginPass(const Pass& pass) {
    if (!gReady) return false;
    Flush();
    PassState s;
    int width, height;
    if (pass.target) {
        s.fbo = pass.target->Framebuffer();
        width = pass.target->Width(), height = pass.target->Height();
        s.stencil = pass.target->HasStencil();
    } else if (Direct()) {
        width = Screen::Width(), height = Screen::Height();
        s.stencil = true;
        s.toScreen = true;
    } else {
        EnsureFrameTarget();
        s.fbo = gFrame->Framebuffer();
        width = gFrame->Width(), height = gFrame->Height();
        s.stencil = true;
        s.toScreen = true;
    }
    if (!s.fbo && !(Direct() && !pass.target)) return false;
    // Drawn into outside the frame: the next frame may show it through a sprite.
    if (pass.target && !gInFrame) ++gContentChanges;
    if (pass.target && gInFrame) gTargetPassInFrame = true;
    s.viewport = {0, 0, width, height};
    const Camera* camera = pass.camera;
    if (camera) {
        const Rect r = camera->rect;
        int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.f, 1.f) * width));
        int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.f, 1.f) * height));
        int x1 = static_cast<int>(std::lround(std::clamp(r.xMax(), 0.f, 1.f) * width));
        int y1 = static_cast<int>(std::lround(std::clamp(r.yMax(), 0.f, 1.f) * height));
        s.viewport = {x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
        // The aspect of the viewport actually drawn, which differs from the camera's own target
        // when a camera is rendered into another texture.
        float halfH = std::max(camera->orthographicSize, 1e-6f);
        float halfW = halfH * s.viewport.width / static_cast<float>(s.viewport.height);
        Matrix4x4 proj(0.f);
        proj[0][0] = 1.f / halfW, proj[1][1] = 1.f / halfH, proj[3][3] = 1.f;
        s.world = proj * camera->WorldToCameraMatrix();
        s.ppu = s.viewport.height / (2.f * halfH);
        s.camera = camera;
    } else if (pass.viewProjection) {
        s.world = *pass.viewProjection;
    } else if (const Camera* main = Camera::Main()) {
        s.world = main->ViewProjection();
        s.ppu = main->PixelRect().height / (2.f * std::max(main->orthographicSize, 1e-6f));
    }
    s.screen = ViewportPixels(s.viewport);
    if (gBatch.DryRun()) {
        const float fields[] = {s.toScreen ? -1.f : static_cast<float>(s.fbo),
                                static_cast<float>(s.viewport.x),
                                static_cast<float>(s.viewport.y),
                                static_cast<float>(s.viewport.width),
                                static_cast<float>(s.viewport.height),
                                pass.clear ? 1.f : 0.f,
                                pass.clearColor.r,
                                pass.clearColor.g,
                                pass.clearColor.b,
                                pass.clearColor.a};
        gBatch.Fold(fields, sizeof fields);
        gStructure = Mix(gStructure, fields, sizeof fields);
        gPasses.push_back(std::move(s));
        return true;
    }
    Bind(s);
    if (pass.clear || s.stencil) {
        glEnable(GL_SCISSOR_TEST);
        const RectInt cut = gDamageOn && s.toScreen ? s.viewport.Intersect(gDamage) : s.viewport;
        glScissor(cut.x, cut.y, cut.width, cut.height);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        GLbitfield bits = s.stencil ? GL_STENCIL_BUFFER_BIT : 0;
        if (pass.clear) {
            const Color& c = pass.clearColor;
            glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClearStencil(0);
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    gPasses.push_back(std::move(s));
    return true;
}

void Renderer::EndPass() {
    if (gPasses.empty()) return;
    Flush();
    gPasses.pop_back();
    if (!gPasses.empty() && !gBatch.DryRun()) Bind(gPasses.back());
}

const Camera* Renderer::CurrentCamera() {
    return gPasses.empty() ? nullptr : gPasses.back().camera;
}
float Renderer::CurrentPixelsPerUnit() {
    return gPasses.empty() ? 100.f : gPasses.back().ppu;
}
Vector2 Renderer::CurrentTargetSize() {
    if (gPasses.empty()) return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const RectInt& v = gPasses.back().viewport;
    return {static_cast<float>(v.width), static_cast<float>(v.height)};
}

void Renderer::Flush() {
    if (gBatch.Empty() || gPasses.empty()) return;
    gBatch.Flush(gPasses.back().world, gPasses.back().screen, gWhite.get());
}

void Renderer::DrawQuad(const DrawItem& item) {
    if (!InPass()) return;
    const PassState& p = gPasses.back();
    if (!p.clips.empty() && p.clips.back().Empty()) return;
    const Material* material;
    bool remap;
    BatchState s = StateFor(item, p, material, remap);
    auto counts = SpriteGeometry::Count(item);
    if (counts.indices == 0 || !Visible(&item, p, s)) return;
    // The dry run also meets what a cover hides: a scene built behind the curtain has its pictures
    // decoded while the curtain is closed, not in the frame it opens.
    if (gBatch.DryRun() && item.texture) item.texture->Handle();
    uint32_t* idx;
    uint32_t base;
    if (DryRunItem(s, p, counts.vertices, counts.indices,
                   [&](Vertex* v, uint32_t* i, uint32_t b) { SpriteGeometry::Write(item, remap, v, i, b); }))
        return;
    Vertex* v = Append(s, counts.vertices, counts.indices, idx, base);
    SpriteGeometry::Write(item, remap, v, idx, base);
}

void Renderer::DrawTriangles(const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                             size_t indexCount, const DrawItem& state) {
    if (!InPass() || indexCount == 0) return;
    const PassState& p = gPasses.back();
    if (!p.clips.empty() && p.clips.back().Empty()) return;
    const Material* material;
    bool remap;
    BatchState s = StateFor(state, p, material, remap);
    if (!Visible(nullptr, p, s)) return;
    uint32_t* idx;
    uint32_t base;
    auto write = [&](Vertex* v, uint32_t* out, uint32_t b) {
        std::copy_n(vertices, vertexCount, v);
        if (remap)
            for (size_t i = 0; i < vertexCount; ++i) v[i].uv = v[i].uv1;
        for (size_t i = 0; i < indexCount; ++i)
            out[i] = b + std::min<uint32_t>(indices[i], uint32_t(vertexCount - 1));
    };
    if (DryRunItem(s, p, vertexCount, indexCount, write)) return;
    Vertex* v = Append(s, vertexCount, indexCount, idx, base);
    write(v, idx, base);
}

void Renderer::PushClipRect(Rect pixels) {
    if (!InPass()) return;
    auto& p = gPasses.back();
    RectInt r{static_cast<int>(std::floor(pixels.x)), static_cast<int>(std::floor(pixels.y)), 0, 0};
    r.width = static_cast<int>(std::ceil(pixels.xMax())) - r.x;
    r.height = static_cast<int>(std::ceil(pixels.yMax())) - r.y;
    r = r.Intersect(p.clips.empty() ? p.viewport : p.clips.back());
    p.clips.push_back(r);
}

void Renderer::PopClipRect() {
    if (gPasses.empty() || gPasses.back().clips.empty()) return;
    gPasses.back().clips.pop_back();
}

void Renderer::PushMask(const DrawItem& shape, float alphaCutoff) {
    if (!InPass()) return;
    auto& p = gPasses.back();
    DrawStencilShape(shape, alphaCutoff, StencilMode::Increment, static_cast<int>(p.masks.size()));
    p.masks.push_back({shape, alphaCutoff});
}

void Renderer::PopMask() {
    if (gPasses.empty() || gPasses.back().masks.empty()) return;
    auto& p = gPasses.back();
    auto open = p.masks.back();
    DrawStencilShape(open.shape, open.cutoff, StencilMode::Decrement, static_cast<int>(p.masks.size()));
    p.masks.pop_back();
}

void RenderInternal::DrawMaskShape(const DrawItem& shape, float alphaCutoff, bool add) {
    DrawStencilShape(shape, alphaCutoff, add ? StencilMode::Increment : StencilMode::Decrement, 0);
}

int Renderer::AddOverlayPass(int order, std::function<void()> draw) {
    int id = gNextOverlayId++;
    Overlays().push_back({id, order, std::move(draw)});
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    auto& o = Overlays();
    o.erase(std::remove_if(o.begin(), o.end(), [id](auto& p) { return p.id == id; }), o.end());
}

void Renderer::Clear(RenderTexture* target, Color color) {
    Pass p;
    p.target = target;
    p.clear = true;
    p.clearColor = color;
    if (BeginPass(p)) EndPass();
}

bool Renderer::Execute(const CommandList& commands) {
    if (!gReady) return false;
    Matrix4x4 vp = Ortho01();
    RenderTexture* target = nullptr;
    bool open = false;
    auto ensure = [&] {
        if (!open) open = BeginPass({target, nullptr, &vp, false, Color::Clear()});
        return open;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const auto& c : commands.Commands()) {
        switch (c.kind) {
            case CommandList::Kind::SetRenderTarget:
                if (open) EndPass(), open = false;
                target = c.target.get();
                break;
            case CommandList::Kind::SetViewProjection:
                if (open) Flush(), gPasses.back().world = c.matrix;
                vp = c.matrix;
                break;
            case CommandList::Kind::ClearRenderTarget:
                if (open) EndPass(), open = false;
                Clear(target, c.color);
                break;
            case CommandList::Kind::DrawMesh: {
                if (!c.mesh || !ensure()) break;
                const Mesh& mesh = *c.mesh;
                vertices.resize(mesh.vertices.size());
                for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                    Vertex& v = vertices[i];
                    v.position = Vector3(c.matrix * Vector4(mesh.vertices[i], 1.f));
                    v.uv = v.uv1 = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.f);
                    SpriteGeometry::PackColor(i < mesh.colors.size() ? mesh.colors[i] : Color::White(),
                                              v.color);
                }
                indices.assign(mesh.indices.begin(), mesh.indices.end());
                DrawItem state;
                state.material = c.material.get();
                if (!vertices.empty())
                    DrawTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), state);
                break;
            }
        }
    }
    if (open) EndPass();
    return true;
}

void Renderer::DrawIfStale() {
    if (!gReady || !gStale || !gPasses.empty()) return;
    gFrameRequested = true;
    RenderFrame();
    Flush();
    gDrewThisFrame = false;
}

Image Renderer::ReadScreenPixels() {
    if (!gReady) return {};
    // A skipped frame is drawn now from the world as it stands, so whoever reads sees it.
    DrawIfStale();
    Flush();
    if (Direct()) return GlState::ReadPixels(0, 0, 0, Screen::Width(), Screen::Height(), true);
    if (!gFrame) return {};
    return GlState::ReadPixels(gFrame->Framebuffer(), 0, 0, gFrame->Width(), gFrame->Height(), true);
}

void Renderer::RequestScreenshot(std::string path) {
    if (!gReady) {
        LogSink::Error("screenshot " + path +
                       ": there is no renderer to take it (no window and not --headless)");
        return;
    }
    gScreenshots.push_back(std::move(path));
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (gFrames == 0 && !gStale) {
        LogSink::Error("screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
    Image shot = ReadScreenPixels();
    if (shot.Empty() || !shot.SavePng(path)) {
        LogSink::Error("screenshot " + path + ": could not be written");
        return false;
    }
    LogSink::Info("screenshot " + path + " (" + std::to_string(shot.width) + "x" +
                  std::to_string(shot.height) + ")");
    return true;
}

Matrix4x4 Renderer::PixelProjection(float width, float height) {
    return ViewportPixels({0, 0, static_cast<int>(width), static_cast<int>(height)});
}

Matrix4x4 Renderer::Ortho01() {
    Matrix4x4 p(0.f);
    p[0][0] = 2.f, p[1][1] = 2.f, p[3][0] = -1.f, p[3][1] = -1.f, p[3][3] = 1.f;
    return p;
}
