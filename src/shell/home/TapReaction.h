#pragma once
#include <memory>
#include <vector>

#include "platform/anim/TweenHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/EventHandlers.h"

class Sprite;
class Transform;

enum class TapMotion { Squash, Wiggle, Bounce, Spin };
ENUM_NAMES(TapMotion, {"Squash", TapMotion::Squash}, {"Wiggle", TapMotion::Wiggle},
           {"Bounce", TapMotion::Bounce}, {"Spin", TapMotion::Spin})

// How a picture that does nothing else answers a toddler's finger: on the press, in the same
// frame, a sound and a little movement (a squash, a wiggle, a hop or a whole turn), and for a
// moment another face (`tappedSprite`: the sun smiles). Mashing restarts the movement from rest,
// so the picture never drifts. Only a press on this picture itself counts, not one on a child
// that has its own job (the play button on the phone).
class TapReaction : public Component, public IPointerDownHandler {
public:
    AudioClipPtr sound;
    TapMotion motion = TapMotion::Squash;
    float strength = 1;
    float duration = 0.45f;
    // What moves; this object when empty.
    Ref<Transform> target;
    std::shared_ptr<Sprite> tappedSprite;
    float tappedSeconds = 0.8f;

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    // The answer itself, also for callers that saw the touch some other way.
    void React();
    void RestoreSprite();

    static void Reflect(ClassBuilder<TapReaction>& t);

private:
    Transform* Moved() const;
    bool _restSaved = false;
    Vector3 _restScale{1, 1, 1};
    Vector3 _restPosition{};
    Vector3 _restEuler{};
    std::shared_ptr<Sprite> _restSprite;
    std::vector<TweenHandle> _moves;
};
