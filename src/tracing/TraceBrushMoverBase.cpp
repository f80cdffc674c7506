#include "tracing/TraceBrushMoverBase.h"

REGISTER_COMPONENT(TraceBrushMoverBase)
