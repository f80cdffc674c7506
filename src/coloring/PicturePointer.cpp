#include "coloring/PicturePointer.h"
