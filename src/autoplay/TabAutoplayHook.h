#pragma once
#include <string>

#include "autoplay/AutoplayHook.h"

class Button;

// How a screen of the selection screen's tab bar plays itself for `toyphone --autoplay NAME`,
// where NAME is `autoplayName` rather than a category of the grid: the autoplayer taps
// `tabButton`, runs Play, and counts the run as good once Play has ended with `played` set
// (a tab has no celebration: the hook always judges itself). The hook sits on the selection
// screen's object, beside its handler.
class TabAutoplayHook : public AutoplayHook {
public:
    std::string autoplayName;
    Ref<Button> tabButton;

    static void Reflect(ClassBuilder<TabAutoplayHook>& t);
};
