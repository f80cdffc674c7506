#include "minigames/shadow-match/AnimationManager.h"
