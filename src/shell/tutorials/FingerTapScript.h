#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Animator;
class SpriteRenderer;

// Shows a tap or a rub on one spot, placed each time its object is shown. The hand is this
// component's own object; with setParentAlso it rides on the target.
class FingerTapScript : public Component {
public:
    Ref<Transform> targetTransform;
    Vector3 targetPos;
    static inline const std::string handRub = "HandRub";
    static inline const std::string handTap = "HandTapAnimSR";
    Ref<Animator> anim;
    Ref<SpriteRenderer> handSprite;
    bool isRub = false;
    bool isTap = false;
    bool setParentAlso = false;
    // -1 leaves the scale as it is.
    float scaleReq = -1;

    void OnEnable() override;
    void Update() override;

    void ShowTutoMethod();
    // Both only remember what to show; the next show uses them.
    void SetTargetTransform(Transform* t, bool setParentAlso, float scaleRequirement);
    void SetTargetPosition(Vector3 p) { targetPos = p; }
    void SetParent(Transform* t);
    void SetHandTutoOrder(int order);

    static void Reflect(ClassBuilder<FingerTapScript>& t);

private:
    void Play(const std::string& state);
    std::string _pendingState;
};
