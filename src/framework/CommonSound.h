/*
 * Gives the shared interface sounds fixed numbers and a table pairing each with its text name.
 */
#pragma once
#include "platform/core/FieldCodec.h"

// The shared interface sounds.
enum class CommonSound { ButtonClick = 0, Error = 1, PencilPick = 2 };

ENUM_NAMES(CommonSound, {"ButtonClick", CommonSound::ButtonClick}, {"Error", CommonSound::Error},
           {"PencilPick", CommonSound::PencilPick})
