/*
 * Lets content set a hook's judgesItself; played and why are runtime results.
 */
#include "autoplay/AutoplayHook.h"

void AutoplayHook::Reflect(ClassBuilder<AutoplayHook>& t) {
    t.Field("judgesItself", &AutoplayHook::judgesItself);
}
