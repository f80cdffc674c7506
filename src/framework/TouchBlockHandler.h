#pragma once
#include "platform/core/Component.h"

// The full-screen blocker: while it is on, no touch reaches the app, neither the event system
// nor code that polls touches. A plain switch, not a counter: the last call wins.
class TouchBlockHandler : public Component {
public:
    Ref<SceneObject> touchBlockPanel;

    void Start() override;
    void OnDestroy() override;

    void BlockTouch(bool value);
    // True while touches are blocked (the name is the facade's).
    bool IsTouchEnabled() const;

    static void Reflect(ClassBuilder<TouchBlockHandler>& t);

private:
    bool _blocked = false;
};
