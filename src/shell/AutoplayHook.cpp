/*
 * Registers one component through the REGISTER_COMPONENT macro and holds no other code.
 */
#include "shell/AutoplayHook.h"

REGISTER_COMPONENT(AutoplayHook)
