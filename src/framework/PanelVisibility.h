/*
 * Says whether a panel is shown or hidden.
 */
#pragma once
#include "platform/core/FieldCodec.h"

enum class PanelVisibility { Show = 0, Hide = 1 };
ENUM_NAMES(PanelVisibility, {"Show", PanelVisibility::Show}, {"Hide", PanelVisibility::Hide})
