#include "minigames/shadow-match/AnimationManager.h"

REGISTER_COMPONENT(AnimationManager)
