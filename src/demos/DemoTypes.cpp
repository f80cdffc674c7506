/*
 * Registers the demo component classes with ClassDB, using the class name itself as the string by
 * which content finds the type.
 */
#include "demos/DemoTypes.h"

#include "demos/GameplayDemoBall.h"
#include "demos/GameplayDemoBasket.h"
#include "demos/TestActivity.h"
#include "platform/core/ClassDB.h"

void RegisterDemoTypes() {
    ClassDB::Define<GameplayDemoBall>("GameplayDemoBall");
    ClassDB::Define<GameplayDemoBasket>("GameplayDemoBasket");
    ClassDB::Define<TestActivity>("TestActivity");
    ClassDB::Define<TestActivityAutoplay>("TestActivityAutoplay");
}
