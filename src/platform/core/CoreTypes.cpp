/*
 * Registers Transform with ClassDB, under the name "Transform".
 */
#include "platform/core/CoreTypes.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Transform.h"

void RegisterCoreTypes() {
    ClassDB::Define<Transform>("Transform");
}
