#include "interaction/SafeHeightArea.h"

REGISTER_COMPONENT(SafeHeightArea)
REGISTER_COMPONENT(SafeWidthArea)
