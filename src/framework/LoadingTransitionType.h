/*
 * Names the kinds of loading transition and turns a value back into its text name for logging.
 */
#pragma once
#include "platform/core/FieldCodec.h"

enum class LoadingTransitionType { DefaultTransition = 0, FadeTransition = 1, CustomTransition1 = 2 };
ENUM_NAMES(LoadingTransitionType, {"DefaultTransition", LoadingTransitionType::DefaultTransition},
           {"FadeTransition", LoadingTransitionType::FadeTransition},
           {"CustomTransition1", LoadingTransitionType::CustomTransition1})

inline const char* LoadingTransitionTypeName(LoadingTransitionType t) {
    /* A value without a table entry gives "Unknown", so callers never receive null. */
    for (auto& [name, value] : EnumNames<LoadingTransitionType>::names)
        if (value == t) return name;
    return "Unknown";
}
