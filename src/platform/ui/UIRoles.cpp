/*
 * Works out a component's UI roles with dynamic casts and keeps the bits in a map keyed by its
 * dynamic type. Bits can combine: a UIText is both a graphic and a source of layout sizes.
 */
#include "platform/ui/UIRoles.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

unsigned RoleOf(const Component* c) {
    static std::unordered_map<const std::type_info*, unsigned> roles;
    // typeid needs a real object and throws on a null pointer; HasRole checks for null first.
    const std::type_info* type = &typeid(*c);
    auto it = roles.find(type);
    if (it != roles.end()) return it->second;
    unsigned r = (dynamic_cast<const Graphic*>(c) ? kGraphicRole : 0u) |
                 (dynamic_cast<const CanvasGroup*>(c) ? kCanvasGroupRole : 0u) |
                 (dynamic_cast<const Mask*>(c) ? kMaskRole : 0u) |
                 (dynamic_cast<const RectMask2D*>(c) ? kRectMaskRole : 0u) |
                 (dynamic_cast<const RectTransform*>(c) ? kRectTransformRole : 0u) |
                 (dynamic_cast<const LayoutElement*>(c) ? kLayoutElementRole : 0u) |
                 (dynamic_cast<const ILayoutElement*>(c) ? kLayoutSizesRole : 0u);
    roles.emplace(type, r);
    return r;
}
