#include "autoplay/AutoplayHook.h"

REGISTER_COMPONENT(AutoplayHook)
