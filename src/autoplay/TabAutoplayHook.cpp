/*
 * Exposes the tab's name and button to content, on top of the base hook's field.
 */
#include "autoplay/TabAutoplayHook.h"

#include "platform/ui/Button.h"

void TabAutoplayHook::Reflect(ClassBuilder<TabAutoplayHook>& t) {
    t.Base<AutoplayHook>()
        .Field("autoplayName", &TabAutoplayHook::autoplayName)
        .Field("tabButton", &TabAutoplayHook::tabButton);
}
