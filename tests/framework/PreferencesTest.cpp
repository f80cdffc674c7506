/*
 * Checks how the music and sound switches are kept: defaults, writes, and what is read back after
 * Reload, which plays the part of a restart by going to the file again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "framework/GameConstants.h"
#include "framework/PreferenceKeys.h"
#include "framework/PreferencesHandler.h"
#include "platform/system/Preferences.h"
#include "support/Harness.h"

TEST(PreferencesHandler, SwitchesDefaultToOnAndSurviveARestart) {
    Harness h;
    h.DataDir();
    Preferences& prefs = Preferences::Shared();
    EXPECT_FALSE(prefs.HasKey("music"));
    EXPECT_TRUE(PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus));
    // The fallback of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(prefs.GetInt("music", -1), 1);  // the first read stores the default
    PreferencesHandler::SetPrefValue(PrefsAttribute::SoundsStatus, false);
    GameConstants::SetSoundStatus(false);

    prefs.Reload();  // what a new run reads from disk
    EXPECT_TRUE(PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus));
    EXPECT_FALSE(PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus));
    // The two calls before the reload leave a 0 under two separate keys, and both must have
    // reached the disk.
    EXPECT_EQ(prefs.GetInt(PreferenceKeys::MySoundStatus, -1), 0);
    EXPECT_EQ(prefs.GetInt("sounds", -1), 0);
}

TEST(PreferencesHandler, ADamagedFileReadsAsFreshSwitchesAndIsRepairedByTheNextWrite) {
    Harness h;
    h.DataDir();
    Preferences& prefs = Preferences::Shared();
    // The text breaks off inside a key. Its music value of 0 comes before the break but must not
    // be used, so music reads as on.
    std::ofstream(prefs.Path()) << R"({ "int": { "music": 0, "sou)";
    prefs.Reload();
    EXPECT_TRUE(h.Logged(prefs.Path()));
    EXPECT_TRUE(PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus));
    PreferencesHandler::SetPrefValue(PrefsAttribute::MusicStatus, false);
    prefs.Reload();
    EXPECT_FALSE(PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus));
    EXPECT_TRUE(PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus));
}
