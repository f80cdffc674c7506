#include "autoplay/AutoplayHook.h"
