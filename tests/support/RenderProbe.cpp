/*
 * Builds small scenes, draws them on demand and reads colours back. A probe first readies the
 * renderer at its size, the Make functions add a camera and squares, RenderNow returns the drawn
 * screen, and the free functions pick a pixel and compare it.
 */
#include "support/RenderProbe.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

RenderProbe::RenderProbe(int width, int height) {
    // The static runs once per process, and a failure there is remembered for later probes. The
    // second call applies this probe's own size, which can differ from the first one's.
    static const bool ok = Renderer::InitHeadless(width, height);
    _ready = ok && Renderer::InitHeadless(width, height);
}

RenderProbe::~RenderProbe() {
    // The screen size is shared by the whole process, so later tests get 720 by 1280 again.
    Screen::SetSize(720, 1280);
}

Camera* RenderProbe::MakeCamera(float unitsHigh, Color background) {
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->GetTransform()->SetPosition({0, 0, -10});
    auto* c = o->AddComponent<Camera>();
    // Half the height of the view: 6.4 units high gives 3.2.
    c->orthographicSize = unitsHigh / 2;
    c->backgroundColor = background;
    return c;
}

std::shared_ptr<Sprite> RenderProbe::WhiteSquare(float size) {
    static const std::shared_ptr<Texture> texture =
        Texture::FromImage(Image(8, 8, 0xFFFFFFFFu), "white square");
    // The last argument is pixels per unit: 8 pixels at size 2 gives 4, so the square spans 2
    // units.
    return Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 8.f / size);
}

SpriteRenderer* RenderProbe::MakeSquare(const std::string& name, Vector3 position, Color color, float size,
                                        const std::string& layer, int order) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = WhiteSquare(size);
    r->color = color;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

Image RenderProbe::RenderNow() {
    Renderer::RenderFrame();
    return Renderer::ReadScreenPixels();
}

uint32_t PixelAt(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    const uint8_t* p = image.At(x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t PixelAtWorld(const Image& image, Vector3 world) {
    Camera* c = Camera::Main();
    if (!c) return 0;
    Vector3 s = c->WorldToScreenPoint(world);
    // Floor, not a bare cast: -0.4 would be cast to 0 and read an edge pixel, while floor gives
    // -1, for which PixelAt returns 0.
    return PixelAt(image, static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
}

bool Near(uint32_t actual, uint32_t expected, int tolerance) {
    // Goes byte by byte, alpha included. With a tolerance of 3, 0xFF matches 0xFC but not 0xFB.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = (actual >> shift) & 255, e = (expected >> shift) & 255;
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

std::string Hex(uint32_t rgba) {
    char s[16];
    std::snprintf(s, sizeof s, "#%08X", rgba);
    return s;
}
