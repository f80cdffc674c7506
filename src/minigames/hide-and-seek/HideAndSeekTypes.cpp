/*
 * Registers the hide-and-seek component classes with ClassDB, each under a string equal to its
 * class name. The order of the calls carries no dependency between them, and a further component
 * type needs a Define of its own before content can name it.
 */
#include "minigames/hide-and-seek/HideAndSeekTypes.h"

#include "minigames/hide-and-seek/ChangeSortingOrderHandler.h"
#include "minigames/hide-and-seek/CharacterClickDetect.h"
#include "minigames/hide-and-seek/HiddenCharacterScript.h"
#include "minigames/hide-and-seek/HideAndSeekAutoplay.h"
#include "minigames/hide-and-seek/HideAndSeekManager.h"
#include "minigames/hide-and-seek/SetOwnScript.h"
#include "platform/core/ClassDB.h"

void RegisterHideAndSeekTypes() {
    ClassDB::Define<ChangeSortingOrderHandler>("ChangeSortingOrderHandler");
    ClassDB::Define<CharacterClickDetect>("CharacterClickDetect");
    ClassDB::Define<HiddenCharacterScript>("HiddenCharacterScript");
    ClassDB::Define<HideAndSeekAutoplay>("HideAndSeekAutoplay");
    ClassDB::Define<HideAndSeekManager>("HideAndSeekManager");
    ClassDB::Define<SetOwnScript>("SetOwnScript");
}
