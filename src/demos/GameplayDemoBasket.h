#pragma once
#include "platform/core/Component.h"
#include "platform/physics/PhysicsCallbacks.h"

class GameplayDemoBall;
class UIText;
template <class T>
class ClassBuilder;

// The basket of the gameplay demo: its trigger collider catches the ball, its animator cheers,
// and the cheer's animation event counts the point on the score label.
class GameplayDemoBasket : public Component, public PhysicsCallbacks {
public:
    Ref<UIText> scoreLabel;
    int score = 0;

    void OnTriggerEnter2D(Collider2D* other) override;
    // Raised by the cheer animation at its end.
    void OnCheer();

    static void Reflect(ClassBuilder<GameplayDemoBasket>& t);
};
