/*
 * Enters the spinner's components in the class database, each under a string that content uses to
 * name it. A string that changes here no longer matches content written with the old one, so the
 * odd spelling of "SprialRotate" is part of that contract.
 */
#include "minigames/spinner/SpinnerTypes.h"

#include "minigames/spinner/AnimationsHandler.h"
#include "minigames/spinner/BowlMovement.h"
#include "minigames/spinner/RestartGameHandler.h"
#include "minigames/spinner/RotateObject.h"
#include "minigames/spinner/SpawnPanelObject.h"
#include "minigames/spinner/SpinnerAutoplay.h"
#include "minigames/spinner/SpinnerWheelManager.h"
#include "minigames/spinner/SprialRotate.h"
#include "platform/core/ClassDB.h"

void RegisterSpinnerTypes() {
    ClassDB::Define<AnimationsHandler>("AnimationsHandler");
    ClassDB::Define<BowlMovement>("BowlMovement");
    ClassDB::Define<RestartGameHandler>("RestartGameHandler");
    ClassDB::Define<RotateObject>("RotateObject");
    ClassDB::Define<SpawnPanelObject>("SpawnPanelObject");
    ClassDB::Define<SpinnerAutoplay>("SpinnerAutoplay");
    ClassDB::Define<SpinnerWheelManager>("SpinnerWheelManager");
    ClassDB::Define<SprialRotate>("SprialRotate");
}
