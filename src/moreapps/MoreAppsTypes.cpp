#include "moreapps/MoreAppsTypes.h"

#include "moreapps/MoreAppsPlaceholder.h"
#include "platform/core/ClassDB.h"

void RegisterMoreAppsTypes() {
    ClassDB::Define<MoreAppsPlaceholder>("MoreAppsPlaceholder");
}
