/*
 * Registers the bath's component types with ClassDB and clears the three static events they share.
 */
#include "minigames/bath/BathTypes.h"

#include "minigames/bath/AnimalBodyPointsHandler.h"
#include "minigames/bath/AnimalHandler.h"
#include "minigames/bath/BathAutoplay.h"
#include "minigames/bath/BathTheAnimalManager.h"
#include "minigames/bath/ObjectMovement.h"
#include "minigames/bath/ObjectsVisibilityHandler.h"
#include "minigames/bath/ReIntializeTheGame.h"
#include "minigames/bath/ShowerHandler.h"
#include "platform/core/ClassDB.h"

void RegisterBathTypes() {
    ClassDB::Define<AnimalBodyPointsHandler>("AnimalBodyPointsHandler");
    ClassDB::Define<AnimalHandler>("AnimalHandler");
    ClassDB::Define<BathAutoplay>("BathAutoplay");
    ClassDB::Define<BathTheAnimalManager>("BathTheAnimalManager");
    ClassDB::Define<ObjectMovement>("ObjectMovement");
    ClassDB::Define<ObjectsVisibilityHandler>("ObjectsVisibilityHandler");
    ClassDB::Define<ReIntializeTheGame>("ReIntializeTheGame");
    ClassDB::Define<ShowerHandler>("ShowerHandler");
}

// This also drops the listeners that ObjectsVisibilityHandler adds in Awake, so it has to run
// before the animals of a new run wake; otherwise their dirt would no longer react to the shower.
void ResetBathStatics() {
    ShowerHandler::OnShowerOn.RemoveAllListeners();
    ShowerHandler::OnShowerOff.RemoveAllListeners();
    BathTheAnimalManager::AfterBathCompletion.RemoveAllListeners();
}
