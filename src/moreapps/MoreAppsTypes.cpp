/*
 * Registers the components with ClassDB under fixed string names. Content refers to a type by its
 * string, so renaming a class must leave the string alone, and a new component needs its own line
 * here.
 */
#include "moreapps/MoreAppsTypes.h"

#include "moreapps/FloatingMoreAppsHandler.h"
#include "moreapps/InterPotentialMoreAppsHandler.h"
#include "moreapps/MoreAppsHandler.h"
#include "moreapps/MoreAppsScreenHandler.h"
#include "moreapps/MoreAppsScrollHandler.h"
#include "platform/core/ClassDB.h"

void RegisterMoreAppsTypes() {
    ClassDB::Define<FloatingMoreAppsHandler>("FloatingMoreAppsHandler");
    ClassDB::Define<InterPotentialMoreAppsHandler>("InterPotentialMoreAppsHandler");
    ClassDB::Define<MoreAppsHandler>("MoreAppsHandler");
    ClassDB::Define<MoreAppsScreenHandler>("MoreAppsScreenHandler");
    ClassDB::Define<MoreAppsScrollHandler>("MoreAppsScrollHandler");
}
