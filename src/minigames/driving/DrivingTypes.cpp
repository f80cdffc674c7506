/*
 * Registers the driving components with ClassDB, all in one call.
 */
#include "minigames/driving/DrivingTypes.h"

#include "minigames/driving/CameraRestorer.h"
#include "minigames/driving/DSLManager.h"
#include "minigames/driving/DTLManager.h"
#include "minigames/driving/DrivingActivity.h"
#include "minigames/driving/DrivingAutoplay.h"
#include "minigames/driving/DrivingHandHint.h"
#include "minigames/driving/InteractableObject.h"
#include "minigames/driving/InteractableObjectHandler.h"
#include "platform/core/ClassDB.h"

// The names are strings written apart from the classes, so renaming a C++ type leaves its
// registered name as it was. A new component has to be added here by hand, with its header
// included above.
void RegisterDrivingTypes() {
    ClassDB::Define<CameraRestorer>("CameraRestorer");
    ClassDB::Define<DSLManager>("DSLManager");
    ClassDB::Define<DTLManager>("DTLManager");
    ClassDB::Define<DrivingActivity>("DrivingActivity");
    ClassDB::Define<DrivingAutoplay>("DrivingAutoplay");
    ClassDB::Define<DrivingHandHint>("DrivingHandHint");
    ClassDB::Define<InteractableObject>("InteractableObject");
    ClassDB::Define<InteractableObjectHandler>("InteractableObjectHandler");
}
