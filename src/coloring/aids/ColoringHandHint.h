#pragma once
#include <functional>
#include <optional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FingerTapScript;

// The hand that shows a child what to do: when nobody has touched the screen for
// `idleSeconds` while a picture is ready, it taps on the spot the activity names (the biggest
// white part of the picture), and it goes away at the next touch.
class ColoringHandHint : public Component {
public:
    Ref<FingerTapScript> hand;  // on the hand's own object, which starts hidden
    float idleSeconds = 3;
    // Where to tap now; nothing while there is no picture to show it on.
    std::function<std::optional<Vector3>()> target;

    void Update() override;
    bool Showing() const { return _showing; }

    static void Reflect(ClassBuilder<ColoringHandHint>& t);

private:
    void Hide();

    float _idle = 0;
    bool _showing = false;
};
