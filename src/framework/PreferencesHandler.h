#pragma once
#include "platform/core/FieldCodec.h"

enum class PrefsAttribute { MusicStatus = 0, SoundsStatus = 1 };
ENUM_NAMES(PrefsAttribute, {"MusicStatus", PrefsAttribute::MusicStatus},
           {"SoundsStatus", PrefsAttribute::SoundsStatus})

// The music and sounds switches in stored preferences ("music", "sounds").
class PreferencesHandler {
public:
    // On when the stored value is 1. A switch never stored before is stored as on first.
    static bool GetStatus(PrefsAttribute attribute);
    // Stored at once, so a restart sees it.
    static void SetPrefValue(PrefsAttribute attribute, bool status);
    static const char* Key(PrefsAttribute attribute);
};
