#pragma once
#include <memory>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RenderTexture;

enum class CameraClearFlags { SolidColor, Nothing };
ENUM_NAMES(CameraClearFlags, {"SolidColor", CameraClearFlags::SolidColor},
           {"Nothing", CameraClearFlags::Nothing}, {"None", CameraClearFlags::Nothing})

// An orthographic world camera. It looks along its forward axis (+z, as the 2D convention puts
// the camera at z = -10 looking at the scene at z = 0) and shows orthographicSize units above
// and below its centre; the width follows the aspect ratio of what it draws into. Cameras draw
// by depth (lower first) into the screen, or into targetTexture when one is set.
//
// Screen points are pixels with the origin at the bottom-left of the screen (y up); viewport
// points run 0..1 across the camera's rect. A point's z is its distance in front of the camera:
// ScreenToWorldPoint({x, y, 10}) from a camera at z = -10 lands on z = 0.
class Camera : public Component {
public:
    static void ForgetAll();  // forget every live one: the world is being reset
    float orthographicSize = 5.76f;
    Color backgroundColor = Color::Hex(0xE8F7FF);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;
    int cullingMask = -1;   // layers drawn (bit per object layer)
    Rect rect{0, 0, 1, 1};  // viewport rectangle, 0..1 of the target
    std::shared_ptr<RenderTexture> targetTexture;

    // The camera tagged "MainCamera" (the first enabled one), else the first enabled camera.
    static Camera* Main();
    static std::vector<Camera*> AllCameras();  // enabled cameras, by depth

    // The target's size, and the camera's part of it, in pixels.
    Vector2 TargetSize() const;
    Rect PixelRect() const;
    int PixelWidth() const { return static_cast<int>(PixelRect().width); }
    int PixelHeight() const { return static_cast<int>(PixelRect().height); }
    float Aspect() const;
    // World units shown across the camera's height and width.
    Vector2 ViewSize() const { return {2.f * orthographicSize * Aspect(), 2.f * orthographicSize}; }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The world rectangle the camera shows (unrotated cameras).
    Rect WorldRect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    // Maps camera space to clip space; z is not clipped, the 2D pipeline sorts instead.
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjection() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // Draws the world into targetTexture now (outside the frame), as the frame would.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(ClassBuilder<Camera>& t);

private:
    void SetCullingLayers(std::vector<std::string> names);
};
