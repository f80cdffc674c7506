#pragma once
#include <string>
#include <variant>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// The one argument a method called by name may take (timers, animation events, configured
// event listeners): nothing, a bool, an int, a float, a string, or an object reference.
using Variant = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

std::string VariantToString(const Variant& v);
