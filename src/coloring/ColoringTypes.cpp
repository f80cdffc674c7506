#include "coloring/ColoringTypes.h"

#include "coloring/ColoringManager.h"
#include "platform/core/ClassDB.h"

void RegisterColoringTypes() {
    ClassDB::Define<ColoringManager>("ColoringManager");
}
