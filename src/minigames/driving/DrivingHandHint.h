#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// The hand that shows a drive's control (a tap on the road, a press on the drive button): shown
// when the drive begins, hidden by the child's touch, and shown again after `idleSeconds`
// without a finger on the screen, until the drive is over.
class DrivingHandHint : public Component {
public:
    Ref<SceneObject> hand;
    float idleSeconds = 6;

    void Update() override;

    void Show();
    // Bound to the control: the child has touched it.
    void Touched();
    // Bound to the drive's end.
    void Stop();

    bool IsShowing() const;

    static void Reflect(ClassBuilder<DrivingHandHint>& t);

private:
    bool _started = false;
    bool _stopped = false;
    float _lastTouch = 0;
};
