#include "tracing/TraceBrushMoverBase.h"
