/*
 * Ties each component class of the minigame to the string that content uses for it. ParentChild is
 * absent because it is a plain struct, read through its FieldCodec as part of the manager's
 * fields.
 */
#include "minigames/parent-baby/ParentBabyTypes.h"

#include "minigames/parent-baby/FeerisWheel_Script.h"
#include "minigames/parent-baby/OnCompletion.h"
#include "minigames/parent-baby/OnCorrectPick.h"
#include "minigames/parent-baby/ParentBabyAutoplay.h"
#include "minigames/parent-baby/ParentChildShadowMatchingManager.h"
#include "platform/core/ClassDB.h"

void RegisterParentBabyTypes() {
    ClassDB::Define<FeerisWheel_Script>("FeerisWheel_Script");
    ClassDB::Define<OnCompletion>("OnCompletion");
    ClassDB::Define<OnCorrectPick>("OnCorrectPick");
    ClassDB::Define<ParentBabyAutoplay>("ParentBabyAutoplay");
    ClassDB::Define<ParentChildShadowMatchingManager>("ParentChildShadowMatchingManager");
}
