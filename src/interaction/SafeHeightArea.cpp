#include "interaction/SafeHeightArea.h"
