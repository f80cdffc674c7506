#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class HiddenCharacterScript;

// On the animal: a press on it (not a click, so a toddler's long press counts too) is a tap on
// the hidden animal.
class CharacterClickDetect : public Component, public IPointerDownHandler {
public:
    Ref<HiddenCharacterScript> _hiddenCharacterScript;

    void OnPointerDown(PointerEventData& e) override;

    static void Reflect(ClassBuilder<CharacterClickDetect>& t);
};
