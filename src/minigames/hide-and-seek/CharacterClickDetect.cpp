/*
 * Passes each press on to the linked HiddenCharacterScript, which decides whether it counts;
 * without a link the press does nothing.
 */
#include "minigames/hide-and-seek/CharacterClickDetect.h"

#include "minigames/hide-and-seek/HiddenCharacterScript.h"

void CharacterClickDetect::Reflect(ClassBuilder<CharacterClickDetect>& t) {
    t.Field("_hiddenCharacterScript", &CharacterClickDetect::_hiddenCharacterScript);
}

void CharacterClickDetect::OnPointerDown(PointerEventData&) {
    if (_hiddenCharacterScript) _hiddenCharacterScript->OnClick_HiddenCharacter();
}
