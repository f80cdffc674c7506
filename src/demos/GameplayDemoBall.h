#pragma once
#include <vector>

#include "platform/anim/TweenHandle.h"
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

template <class T>
class ClassBuilder;

// The ball of the gameplay demo (scene 21). A finger drags it about; let go anywhere but the
// basket, it rolls home. The colour buttons paint it with a little pop. Scored, it shrinks away
// and pops up at home again (a tween sequence).
class GameplayDemoBall : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    std::vector<Color> palette;

    void SetColor(int index);
    // The basket caught it.
    void Score();
    bool IsBusy() const { return _scoring; }
    Vector3 Home() const { return _home; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void Awake() override;

    static void Reflect(ClassBuilder<GameplayDemoBall>& t);

private:
    Vector3 _home{0, 0, 0};
    Vector3 _grab{0, 0, 0};
    bool _scoring = false;
    bool _dragging = false;
};
