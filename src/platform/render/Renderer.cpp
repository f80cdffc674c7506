#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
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
bool gInFrame = false;
// The screen is the window's back buffer (no offscreen frame and no copy to present it).
bool gDirect = false;
int gNextOverlayId = 1;
bool gWarnedNoPass = false;

std::vector<SceneRenderer::OverlayPass>& Overlays() {
    static std::vector<SceneRenderer::OverlayPass> overlays;
    return overlays;
}

void EnsureFrameTarget() {
    if (gDirect) {
        gFrame.reset();
        return;
    }
    const int w = Screen::Width(), h = Screen::Height();
    if (!gFrame || gFrame->Width() != w || gFrame->Height() != h)
        gFrame = RenderTexture::Create(w, h, TextureFormat::RGBA8, true, "screen");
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
    auto counts = SpriteGeometry::Count(shape);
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
    gLastSignature = 0;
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

void RenderInternal::NoteContentChange() {
    ++gContentChanges;
}

namespace {
void DrawFrame(SceneList& list) {
    gInFrame = true;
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
    gBatch.SetDryRun(true);
    DrawFrame(list);
    gBatch.SetDryRun(false);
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
    if (gSkipUnchanged) {
        const uint64_t signature = FrameSignature(list);
        if (signature == gLastSignature && !asked) {
            // The screen (and the frame target a pixel read sees) already shows exactly this.
            gDrewThisFrame = false;
            ++gSkippedUnchanged;
            return;
        }
        gLastSignature = signature;
    }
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
    if (gPresenter && gDirect) {
        gPresenter(0, Screen::Width(), Screen::Height());
        gStale = true;  // after the swap the back buffer holds nothing to read
    } else if (gPresenter && gFrame) {
        gPresenter(gFrame->Framebuffer(), gFrame->Width(), gFrame->Height());
    }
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
    } else if (gDirect) {
        width = Screen::Width(), height = Screen::Height();
        s.stencil = true;
    } else {
        EnsureFrameTarget();
        s.fbo = gFrame->Framebuffer();
        width = gFrame->Width(), height = gFrame->Height();
        s.stencil = true;
    }
    if (!s.fbo && !(gDirect && !pass.target)) return false;
    // Drawn into outside the frame: the next frame may show it through a sprite.
    if (pass.target && !gInFrame) ++gContentChanges;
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
        const float fields[] = {static_cast<float>(s.fbo),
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
        gPasses.push_back(std::move(s));
        return true;
    }
    Bind(s);
    if (pass.clear || s.stencil) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.viewport.x, s.viewport.y, s.viewport.width, s.viewport.height);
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
    if (counts.indices == 0) return;
    uint32_t* idx;
    uint32_t base;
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
    uint32_t* idx;
    uint32_t base;
    Vertex* v = Append(s, vertexCount, indexCount, idx, base);
    std::copy_n(vertices, vertexCount, v);
    if (remap)
        for (size_t i = 0; i < vertexCount; ++i) v[i].uv = v[i].uv1;
    for (size_t i = 0; i < indexCount; ++i)
        idx[i] = base + std::min<uint32_t>(indices[i], uint32_t(vertexCount - 1));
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
    if (gDirect) return GlState::ReadPixels(0, 0, 0, Screen::Width(), Screen::Height(), true);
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
