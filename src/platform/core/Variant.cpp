/*
 * Turns a Variant into text through std::visit, which needs an overload accepting each alternative
 * of the type.
 */
#include "platform/core/Variant.h"

std::string VariantToString(const Variant& v) {
    struct V {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // std::to_string prints six decimals, so 0.5 becomes 0.500000.
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Ref<Object>& r) const { return r ? "(object)" : "(empty object)"; }
    };
    return std::visit(V{}, v);
}
