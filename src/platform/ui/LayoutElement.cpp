/*
 * Registers the size overrides, the opt-out flag and the priority by name; the size queries are
 * inline in the header and return the width for axis 0, the height otherwise.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/ClassDB.h"

void LayoutElement::Reflect(ClassBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}
