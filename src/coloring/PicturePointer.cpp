#include "coloring/PicturePointer.h"

REGISTER_COMPONENT(PicturePointer)
