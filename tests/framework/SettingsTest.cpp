/*
 * Drives the settings panel in a running app and checks that the switches, the audio sources and
 * the stored preferences agree. Stored values set the toggles when the panel opens, a tap on a
 * toggle changes both the volume and the stored keys, and the next start picks them up again.
 * Settle lets a panel finish sliding before a test taps it or checks that it is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "framework/AudioHandler.h"
#include "framework/GameConstants.h"
#include "framework/PluginManager.h"
#include "framework/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIText.h"
#include "support/FrameworkApp.h"

namespace {
const char* kMusicToggle = "CommonCanvas/Settings/Box/MusicToggle";
const char* kSoundsToggle = "CommonCanvas/Settings/Box/SoundsToggle";

// A data folder that outlives one run of the app.
struct KeptFolder {
    KeptFolder() {
        // The random suffix keeps test runs that overlap from sharing, and then deleting, each
        // other's folder.
        path = (std::filesystem::temp_directory_path() /
                ("toyphone-restart-" + std::to_string(std::random_device{}())))
                   .string();
        std::filesystem::create_directories(path);
    }
    ~KeptFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// Reads the audio source itself, not the preference, so a switch that is stored but not applied
// still fails the test.
float MusicVolume(FrameworkApp& app) {
    return app.pm()->_audioHandler->MusicSource()->Volume();
}
}  // namespace

TEST(Settings, ShowingReadsTheStoredSwitchesAndHidingClicksAndClearsTheFlag) {
    FrameworkApp app(1.f / 60, false);
    Preferences::Shared().SetInt("sounds", 0);
    // Boot comes after SetInt so that the stored 0 is already there when the app starts.
    app.Boot();
    app.RevealFirstScene();
    EXPECT_EQ(app.Get<UIText>("CommonCanvas/Settings/Box/Version")->GetText(),
              "Version: " + DeviceInfo::App().version);
    app.pm()->ShowSettings();
    EXPECT_TRUE(GameConstants::isSettingPanelOpen);
    EXPECT_TRUE(app.Get<Toggle>(kMusicToggle)->IsOn());
    EXPECT_FALSE(app.Get<Toggle>(kSoundsToggle)->IsOn());
    EXPECT_FALSE(app.h.Logged("Status :"));  // showing the switches stores nothing
    app.Settle();
    // Drops the sounds recorded so far, so the count below holds just the click of the close
    // button.
    app.audio.Clear();
    app.Tap("CommonCanvas/Settings/CloseButton");
    // The flag falls with the tap itself, while the panel object goes inactive only once its slide
    // has ended.
    EXPECT_FALSE(GameConstants::isSettingPanelOpen);
    EXPECT_EQ(app.audio.Count("click"), 1);
    app.Settle();
    EXPECT_FALSE(app.Find(Panels::Settings)->ActiveSelf());
}

TEST(Settings, SwitchingMusicOffSilencesTheMenuMusicAtOnceAndStoresBothKeys) {
    FrameworkApp app;
    app.RevealFirstScene();
    app.pm()->ChangeBgMusic(AudioClip::FromFloats("menu", std::vector<float>(8000, 0.1f), 1, 8000));
    app.pm()->ShowSettings();
    app.Settle();
    EXPECT_EQ(MusicVolume(app), 1);
    app.Tap(kMusicToggle);
    EXPECT_EQ(MusicVolume(app), 0);
    EXPECT_TRUE(app.h.Logged("Music Status : False"));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(Preferences::Shared().GetInt("music", -1), 0);
    EXPECT_EQ(Preferences::Shared().GetInt(PreferenceKeys::MyMusicStatus, -1), 0);
    EXPECT_EQ(app.h.CountLogged("Music Status"), 1);  // the refresh inside does not toggle again
    app.Tap(kSoundsToggle);
    EXPECT_EQ(app.pm()->_audioHandler->SoundsSource()->Volume(), 0);
    EXPECT_EQ(Preferences::Shared().GetInt(PreferenceKeys::MySoundStatus, -1), 0);
}

// What a parent does: on the home scene's settings button, past the gate with a real year, music
// off; the next start of the app, with the same data folder, starts with the music off.
TEST(Settings, MusicSwitchedOffThroughTheGateStaysOffAfterARestart) {
    // Declared before both apps, so it is destroyed after them and the folder stays for the second
    // start.
    KeptFolder data;
    {
        FrameworkApp app(1.f / 60, true, true, data.path);
        ASSERT_TRUE(app.h.RunUntil(
            [&] { return SceneManager::ActiveScene()->BuildIndex() == 1 && !app.IsBlocked(); }, 20));
        // The more-apps screen's home button leads here.
        app.pm()->SwitchScene(GameScenes::HomeScene);
        ASSERT_TRUE(app.h.RunUntil(
            [&] { return SceneManager::ActiveScene()->BuildIndex() == 5 && !app.IsBlocked(); }, 5));
        app.TapInScene("HomeCanvas/Settings");
        ASSERT_TRUE(app.Settle());
        ASSERT_TRUE(app.IsShown(Panels::Gate));
        app.EnterYear(FrameworkApp::Year - 40);
        app.h.Advance(0.6f);
        ASSERT_TRUE(app.Settle());
        ASSERT_TRUE(app.IsShown(Panels::Settings));
        app.Tap(kMusicToggle);
        EXPECT_FALSE(app.Get<Toggle>(kMusicToggle)->IsOn());
    }
    FrameworkApp again(1.f / 60, true, true, data.path);
    // Checked before the panel opens, so the start alone must have applied the stored switch.
    EXPECT_EQ(MusicVolume(again), 0);
    again.pm()->ShowSettings();
    EXPECT_FALSE(again.Get<Toggle>(kMusicToggle)->IsOn());
    // Sounds were never touched, so they must still be on.
    EXPECT_TRUE(again.Get<Toggle>(kSoundsToggle)->IsOn());
}
