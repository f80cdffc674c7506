/*
 * Registers the mask's single setting, showMaskGraphic; no clipping happens here.
 */
#include "platform/ui/Mask.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/RectMask2D.h"

void Mask::Reflect(ClassBuilder<Mask>& t) {
    t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}
