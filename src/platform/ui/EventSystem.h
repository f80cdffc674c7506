#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerInput.h"

template <class T>
class ClassBuilder;

// Routes touches to pointer callbacks, once a frame in the input phase. One lives in the start-up
// scene; the most recently enabled one is current.
//
// Each touch hits the front-most thing under it only: UI graphics above 2D colliders, canvases by
// drawing order, colliders by sorting layer, order and z. The handler is the hit object or its
// nearest ancestor that takes the callback. The release goes to the object that took the press,
// wherever the finger is then; a click needs the release over that same object. Once a finger has
// moved past the drag threshold, the object that takes drags gets them, and if that is not the
// pressed object (a scroll view around a button), the press is cancelled: no click.
class EventSystem : public Component {
public:
    // At a screen 720 pixels wide; scaled with the screen width.
    float pixelDragThreshold = 10;
    // Presses on the same object this close together count up clickCount.
    static constexpr float MultiClickTime = 0.3f;

    static EventSystem* Current();
    // The frame's pointer events, once the frame's touches are assembled.
    static void RouteFrame();
    static void ResetAll();

    float DragThreshold() const;
    // Whether a touch (any touch for -1) is over a UI graphic that takes touches, as of this
    // frame's routing; a touch that ended this frame still counts.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Everything under a screen point, front-most first: UI, then the raycasters' hits.
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    // The state of a touch being tracked, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Routes one frame of pointers. Touches that were being tracked and are missing from
    // `pointers` count as cancelled.
    void Process(const std::vector<PointerInput>& pointers);
    // Ends every touch being tracked without clicks (when the system goes away mid-touch).
    void CancelAll();

    // Where the frame's pointers come from: the input module's touches unless replaced.
    using PointerSource = std::function<void(std::vector<PointerInput>&)>;
    static void SetPointerSource(PointerSource source);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<EventSystem>& t);

private:
    void Press(PointerEventData& d);
    void Release(PointerEventData& d, bool canceled);
    void Move(PointerEventData& d);
    void Drag(PointerEventData& d);
    void EnterExit(PointerEventData& d, SceneObject* newEnter);

    std::map<int, PointerEventData> _pointers;
    std::map<int, bool> _overUI;
    std::vector<int> _ignored;  // touches that began before this system saw them
    Ref<SceneObject> _lastPress;
    float _lastPressTime = -1e9f;
    int _clickCount = 0;
    bool _processing = false;
    bool _cancelPending = false;
};
