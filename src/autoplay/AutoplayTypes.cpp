/*
 * Registers the autoplay components under the names that content uses for them, the base hook and
 * the tab hook included.
 */
#include "autoplay/AutoplayTypes.h"

#include "autoplay/AutoplayHook.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/TabAutoplayHook.h"
#include "platform/core/ClassDB.h"

void RegisterAutoplayTypes() {
    ClassDB::Define<AutoplayHook>("AutoplayHook");
    ClassDB::Define<Autoplayer>("Autoplayer");
    ClassDB::Define<TabAutoplayHook>("TabAutoplayHook");
}
