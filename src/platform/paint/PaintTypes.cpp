/*
 * Makes PaintSurface known to ClassDB under the name content uses.
 */
#include "platform/paint/PaintTypes.h"

#include "platform/core/ClassDB.h"
#include "platform/paint/PaintSurface.h"

void RegisterPaintTypes() {
    ClassDB::Define<PaintSurface>("PaintSurface");
}
