#include "platform/system/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/core/Paths.h"
#include "platform/system/Files.h"

TEST(Preferences, ValuesSurviveARestartWithTheirTypes) {
    TempFolder dir;
    std::string path = dir / "prefs.json";
    {
        Preferences prefs(path);
        prefs.SetInt("music", 1);
        prefs.SetInt("negative", -7);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 2.0f);
        prefs.SetString("FaceFilterAR", "pictures/a \"quoted\" é\nname.png");
        prefs.SetString("MoreAppsVersion", "");
        prefs.SetInt("gone", 3);
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.LastSaveSucceeded());
    }
    Preferences again(path);
    EXPECT_EQ(again.GetInt("music"), 1);
    EXPECT_EQ(again.GetInt("negative"), -7);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("whole", -1), 2.0f);
    EXPECT_EQ(again.GetInt("whole", -1), -1);  // a float key is not an int
    EXPECT_EQ(again.GetString("FaceFilterAR"), "pictures/a \"quoted\" é\nname.png");
    EXPECT_TRUE(again.HasKey("MoreAppsVersion"));
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("Rated", 0), 0);
    EXPECT_EQ(again.GetString("missing", "dflt"), "dflt");
}

TEST(Preferences, SetOfAnotherTypeReplacesTheKey) {
    TempFolder dir;
    Preferences prefs(dir / "prefs.json");
    prefs.SetString("k", "text");
    prefs.SetInt("k", 5);
    prefs.Reload();
    EXPECT_EQ(prefs.GetInt("k"), 5);
    EXPECT_EQ(prefs.GetString("k", "none"), "none");
}

TEST(Preferences, DamagedFileReadsAsDefaultsIsKeptAndLoggedOnce) {
    const char* damaged[] = {
        "",
        "{",
        "[1, 2]",
        "{\"int\": {\"music\": \"loud\"}}",
        "{\"int\": {\"music\": 1.5}}",
        "{\"int\": {\"music\": 1e12}}",
        "{\"colour\": {}}",
        "\x89PNG\r\n\x1a\n\x01\x02",
    };
    for (const char* text : damaged) {
        TempFolder dir;
        std::string path = dir / "prefs.json";
        ASSERT_TRUE(Files::WriteText(path, text));
        LogCapture log;
        Preferences prefs(path);
        EXPECT_EQ(prefs.GetInt("music", 1), 1) << text;
        ASSERT_EQ(log.Count(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos);
        EXPECT_EQ(Files::ReadText(path), text) << "left as it was until the next set";
        EXPECT_EQ(Files::ReadText(path + ".damaged"), text);

        prefs.SetInt("sounds", 0);
        Preferences reread(path);
        EXPECT_EQ(reread.GetInt("sounds", 1), 0);
        EXPECT_FALSE(reread.HasKey("music"));
        EXPECT_EQ(log.Count(), 1u) << "a good file after the set";
    }
}

TEST(Preferences, UnreadableOrUnwritablePathNeverCrashes) {
    TempFolder dir;
    std::string path = dir / "prefs.json";
    std::filesystem::create_directories(path);
    LogCapture log;
    Preferences prefs(path);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains(path));
    prefs.SetInt("music", 0);
    EXPECT_FALSE(prefs.LastSaveSucceeded());
    EXPECT_EQ(prefs.GetInt("music", 1), 0) << "kept in memory for this run";
}

TEST(Preferences, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    TempFolder dir;
    Preferences prefs(dir / "prefs.json");
    prefs.SetFloat("ok", 1.5f);
    LogCapture log;
    prefs.SetFloat("bad", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.Contains("bad"));
    Preferences reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetFloat("ok"), 1.5f);
    EXPECT_FALSE(reread.HasKey("bad"));
    EXPECT_EQ(log.Count(), 1u);
}

TEST(Preferences, SharedStoreFollowsTheDataFolder) {
    TempFolder a, b;
    std::string before = Paths::DataDir();
    Paths::SetDataDir(a.Path());
    Preferences& held = Preferences::Shared();
    held.SetInt("RunningCount", 4);
    Paths::SetDataDir(b.Path());
    EXPECT_FALSE(Preferences::Shared().HasKey("RunningCount"));
    EXPECT_FALSE(held.HasKey("RunningCount")) << "a held reference reads the current store";
    Paths::SetDataDir(a.Path());
    EXPECT_EQ(Preferences::Shared().GetInt("RunningCount"), 4);
    EXPECT_TRUE(Files::Exists(a / "prefs.json"));
    Paths::SetDataDir(before);
}
