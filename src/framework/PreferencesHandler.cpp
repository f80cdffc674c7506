/*
 * Turns a switch into its preference key and keeps its state as an integer, 1 for on and 0 for
 * off.
 */
#include "framework/PreferencesHandler.h"

#include "framework/PreferenceKeys.h"
#include "platform/system/Preferences.h"

namespace {
// Indexed by the enum's value, so the order must match PrefsAttribute: MusicStatus = 0 picks
// Music.
const char* const kKeys[] = {PreferenceKeys::Music, PreferenceKeys::Sounds};
}

const char* PreferencesHandler::Key(PrefsAttribute attribute) {
    return kKeys[static_cast<int>(attribute)];
}

bool PreferencesHandler::GetStatus(PrefsAttribute attribute) {
    Preferences& prefs = Preferences::Shared();
    const char* key = Key(attribute);
    if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
    return prefs.GetInt(key, 1) == 1;
}

void PreferencesHandler::SetPrefValue(PrefsAttribute attribute, bool status) {
    Preferences::Shared().SetInt(Key(attribute), status ? 1 : 0);
}
