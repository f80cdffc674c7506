#pragma once
#include <memory>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventHandlers.h"

class Sprite;
class SpriteRenderer;

// One picture of the odd-one-out grid. A tap on the odd picture raises OnCorrectClick (content
// wires it to the game with this cell); a tap on any other shakes the cell with the wrong sound.
class ObjectHandler : public Component, public IPointerClickHandler {
public:
    bool isOdd = false;
    Ref<SceneObject> circle;
    Ref<SpriteRenderer> objectSprite;
    Event<> OnCorrectClick;
    Event<> OnWrongClick;

    static constexpr float ShakeSeconds = 0.5f;

    void OnPointerClick(PointerEventData& e) override;
    void ChangeObjectSprite(std::shared_ptr<Sprite> sprite);
    // Wrong taps so far on this cell (the autoplay and the tests read it).
    int WrongTaps() const { return _wrongTaps; }

    static void Reflect(ClassBuilder<ObjectHandler>& t);

private:
    void Shake();
    int _wrongTaps = 0;
};
