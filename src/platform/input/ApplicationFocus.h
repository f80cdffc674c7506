#pragma once
#include "platform/core/Event.h"

// The window gaining or losing the user's focus, as a phone app hears it when it comes back to
// the front or goes behind another app. Raised on the main thread while events are read.
struct ApplicationFocus {
    static inline Event<bool> changed;  // true: focus regained
};
