/*
 * Registers the row group with reflection; every field comes from its base.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/ClassDB.h"

void HorizontalLayoutGroup::Reflect(ClassBuilder<HorizontalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}
