/*
 * Writes the music and sound switches to the shared Preferences as 1 or 0, leaving the in-memory
 * flags untouched.
 */
#include "framework/GameConstants.h"

#include "framework/PreferenceKeys.h"
#include "platform/core/World.h"
#include "platform/system/Preferences.h"

void GameConstants::SetMusicStatus(bool on) {
    Preferences::Shared().SetInt(PreferenceKeys::MyMusicStatus, on ? 1 : 0);
}
void GameConstants::SetSoundStatus(bool on) {
    Preferences::Shared().SetInt(PreferenceKeys::MySoundStatus, on ? 1 : 0);
}
