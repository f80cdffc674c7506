/*
 * Makes the odd-one-out components known to ClassDB, each under its class name, so that they can
 * be looked up by it.
 */
#include "minigames/odd-one-out/OddOneOutTypes.h"

#include "minigames/odd-one-out/ObjectHandler.h"
#include "minigames/odd-one-out/OddOneOutAutoplay.h"
#include "minigames/odd-one-out/OddOneOutHandler.h"
#include "platform/core/ClassDB.h"

void RegisterOddOneOutTypes() {
    ClassDB::Define<ObjectHandler>("ObjectHandler");
    ClassDB::Define<OddOneOutAutoplay>("OddOneOutAutoplay");
    ClassDB::Define<OddOneOutHandler>("OddOneOutHandler");
}
