/*
 * Ties the column layout to its shared base for reflection and adds no fields.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/ClassDB.h"

void VerticalLayoutGroup::Reflect(ClassBuilder<VerticalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}
