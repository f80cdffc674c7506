#include "interaction/InteractionTypes.h"

#include "interaction/ComponentLogger.h"
#include "platform/core/ClassDB.h"

void RegisterInteractionTypes() {
    ClassDB::Define<ComponentLogger>("ComponentLogger");
}
