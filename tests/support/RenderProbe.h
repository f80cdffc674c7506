#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

class Camera;
class Sprite;
class SceneObject;
class SpriteRenderer;

// Pixel tests on the real renderer: a headless GL context (EGL surfaceless, llvmpipe) made once
// per test program, and a small screen so that renders stay cheap under the sanitizers. Use it
// beside a Harness: the harness steps frames, the probe reads them.
class RenderProbe {
public:
    explicit RenderProbe(int width = 64, int height = 64);
    ~RenderProbe();
    // False when this machine cannot render headless (the test should then fail, not skip).
    bool Ready() const { return _ready; }

    // A main camera at z = -10 whose view is `unitsHigh` world units tall (10 px per unit on a
    // 64-pixel screen for the default).
    static Camera* MakeCamera(float unitsHigh = 6.4f, Color background = Color::Black());
    // A plain white square sprite of `size` world units, shared by every test.
    static std::shared_ptr<Sprite> WhiteSquare(float size = 1.f);
    // A sprite renderer object showing WhiteSquare(size) at `position`.
    static SpriteRenderer* MakeSquare(const std::string& name, Vector3 position, Color color,
                                      float size = 1.f, const std::string& layer = "Default", int order = 0);

    // Draws a frame now (the Render phase and the end of frame, without stepping the game) and
    // returns the screen.
    static Image RenderNow();

private:
    bool _ready = false;
};

// A pixel of an image as 0xRRGGBBAA.
uint32_t PixelAt(const Image& image, int x, int y);
// The pixel at a world point as the main camera sees it.
uint32_t PixelAtWorld(const Image& image, Vector3 world);
// Whether two 0xRRGGBBAA colours are within `tolerance` per channel.
bool Near(uint32_t actual, uint32_t expected, int tolerance = 3);
std::string Hex(uint32_t rgba);
