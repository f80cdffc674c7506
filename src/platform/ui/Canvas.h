#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

class Camera;
class RectTransform;
template <class T>
class ClassBuilder;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
ENUM_NAMES(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
           {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera})

// The root of a UI tree. Its rectangle covers the screen: in screen pixels over everything
// (overlay), or on a plane `planeDistance` in front of a camera so that it fills that camera's
// view (screen-space camera; without a camera it behaves as an overlay). A CanvasScaler on the
// same object decides how many screen pixels one canvas unit is.
//
// Canvases are drawn after the world, overlays above camera canvases, each set by sorting layer
// and then sortingOrder; inside a canvas, parents before children, children in sibling order.
// A canvas nested in another canvas is part of its parent's tree.
class Canvas : public Component {
public:
    static void ForgetAll();  // forget every live one: the world is being reset
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // the camera a screen-space camera canvas sits in front of
    float planeDistance = 100;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    RectTransform* GetRectTransform() const;
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // The root canvas above (or at) an object, if any.
    static Canvas* RootCanvasOf(const SceneObject* object);

    // Screen pixels (origin at the lower-left corner) to a world point on this canvas's plane and
    // back again.
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;
    Matrix4x4 WorldToScreenMatrix() const;
    // The camera this canvas is placed for, or null when it is drawn as an overlay.
    Camera* PlacementCamera() const;

    // Active root canvases, back to front (the order they are drawn in).
    static std::vector<Canvas*> RootCanvases();
    // Sizes every root canvas to the screen and runs the layout pass.
    static void ForceUpdateCanvases();
    // Every root canvas, back to front: the renderer's overlay pass 0.
    static void DrawAll();
    // Places and sizes this canvas's rectangle for the current screen.
    void UpdateRectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Canvas>& t);

private:
    // The sort key: overlays above camera canvases, then layer, then order.
    long long SortKey() const;
};
