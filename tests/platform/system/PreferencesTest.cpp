/*
 * Exercises a typed key-value store kept in a JSON file. Most tests write through one Preferences
 * object, or put raw text at its path, and then read through a second object on the same path, so
 * the answer comes from the disk and not from memory. A LogCapture opened just before the step
 * under test counts what that step logs. Damage is tried at three depths: a whole file that does
 * not parse, one bad value in a good file, and a path that cannot be read or replaced.
 */
#include "platform/system/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempFolder.h"
#include "platform/core/Json.h"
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
        // The quotes, the accented letter and the line break must come through JSON escaping and
        // back unchanged.
        prefs.SetString("FaceFilterAR", "pictures/a \"quoted\" é\nname.png");
        // An empty string is still a stored value: HasKey must find it after the restart.
        prefs.SetString("MoreAppsVersion", "");
        prefs.SetInt("gone", 3);
        prefs.DeleteKey("gone");
        EXPECT_TRUE(prefs.LastSaveSucceeded());
    }
    Preferences again(path);
    EXPECT_EQ(again.GetInt("music"), 1);
    EXPECT_EQ(again.GetInt("negative"), -7);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    // The default of -1 tells a stored 2.0 from a missing key. A whole number is the hard case,
    // since written as a bare 2 it looks like an int; its type has to survive separately.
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
    // The default coming back shows that the int did not merely join the old text under the same
    // key: after the reload only the int is left.
    EXPECT_EQ(prefs.GetString("k", "none"), "none");
}

TEST(Preferences, DamagedFileReadsAsDefaultsIsKeptAndLoggedOnce) {
    // Each text spoils the document as a whole: nothing at all, a cut-off object, an array at the
    // top, text after the end, a number too large even for a double, and binary bytes. Compare
    // 4e44 in the next test, which fits a double but not a float and so costs one key only.
    const char* damaged[] = {
        "",
        "{",
        "[1, 2]",
        "{\"int\": {\"music\": 1}} trailing",
        "{\"float\": {\"volume\": 1e999}}",
        "\x89PNG\r\n\x1a\n\x01\x02",
    };
    for (const char* text : damaged) {
        TempFolder dir;
        std::string path = dir / "prefs.json";
        ASSERT_TRUE(Files::WriteText(path, text));
        LogCapture log;
        Preferences prefs(path);
        EXPECT_EQ(prefs.GetInt("music", 1), 1) << text;
        // Asserted, not just expected, because the next checks index the first line.
        ASSERT_EQ(log.Count(), 1u) << text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos);
        EXPECT_EQ(Files::ReadText(path), text) << "left as it was until the next set";
        // The copy is made while loading, before any set, so the original text outlives the save
        // that replaces the file.
        EXPECT_EQ(Files::ReadText(path + ".damaged"), text);

        // A set saves at once: the second store sees sounds with no explicit save in between. The
        // count staying at 1 then shows that the new file loads without complaint.
        prefs.SetInt("sounds", 0);
        Preferences reread(path);
        EXPECT_EQ(reread.GetInt("sounds", 1), 0);
        EXPECT_FALSE(reread.HasKey("music"));
        EXPECT_EQ(log.Count(), 1u) << "a good file after the set";
    }
}

TEST(Preferences, OneBadValueCostsOnlyThatKey) {
    // Each file holds one bad value beside good ones; only the bad one may go.
    struct Row {
        const char* name;
        const char* text;
    };
    // The good keys hold values that differ from the defaults asked for below (music is 0 against
    // a default of 1), so a store that fell back to defaults for the whole file would fail.
    const Row rows[] = {
        {"string in an int section",
         R"({"int": {"music": 0, "Rated": 1, "bad": "loud"}, "float": {"volume": 0.5}, "string": {"name": "x"}})"},
        {"fraction in an int section",
         R"({"int": {"music": 0, "Rated": 1, "bad": 1.5}, "float": {"volume": 0.5}, "string": {"name": "x"}})"},
        {"beyond int range",
         R"({"int": {"music": 0, "Rated": 1, "bad": 1e12}, "float": {"volume": 0.5}, "string": {"name": "x"}})"},
        {"beyond float range",
         R"({"int": {"music": 0, "Rated": 1}, "float": {"volume": 0.5, "bad": 4e44}, "string": {"name": "x"}})"},
        {"number in a string section",
         R"({"int": {"music": 0, "Rated": 1}, "float": {"volume": 0.5}, "string": {"name": "x", "bad": 3}})"},
        {"object as a value",
         R"({"int": {"music": 0, "Rated": 1}, "float": {"volume": 0.5, "bad": {}}, "string": {"name": "x"}})"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder dir;
        std::string path = dir / "prefs.json";
        std::string text = r.text;
        ASSERT_TRUE(Files::WriteText(path, text));
        LogCapture log;
        Preferences prefs(path);
        EXPECT_EQ(prefs.GetInt("music", 1), 0);
        EXPECT_EQ(prefs.GetInt("Rated", 0), 1);
        EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
        EXPECT_EQ(prefs.GetString("name"), "x");
        EXPECT_FALSE(prefs.HasKey("bad"));
        ASSERT_EQ(log.Count(), 1u);
        // Every row is a single line of text, so the reported line is 1.
        EXPECT_TRUE(log.Contains("\"bad\" at line 1"));
        // Though only one key is dropped, the copy holds the full original text, bad value
        // included.
        EXPECT_EQ(Files::ReadText(path + ".damaged"), text);

        // The next save writes a file that reads back whole, with no error.
        prefs.SetInt("sounds", 1);
        // A second capture, because the first already holds the error from loading the damaged
        // text.
        LogCapture quiet;
        Preferences reread(path);
        EXPECT_EQ(reread.GetInt("Rated", 0), 1);
        EXPECT_EQ(quiet.Count(), 0u);
    }
}

TEST(Preferences, UnknownSectionsSurviveASave) {
    TempFolder dir;
    std::string path = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteText(path, R"({"int": {"music": 1}, "colour": {"sky": [0.5, 1e-7]}})"));
    LogCapture log;
    Preferences prefs(path);
    prefs.SetInt("sounds", 0);
    // A section the store does not know is no error, neither on load nor on save.
    EXPECT_EQ(log.Count(), 0u);
    Json doc = Json::Parse(*Files::ReadText(path));
    // Exact equality: the nested array and its small number must be written back without losing
    // digits.
    EXPECT_EQ(doc["colour"]["sky"][1].AsNumber(), 1e-7);
    EXPECT_EQ(doc["int"]["music"].AsNumber(), 1);
}

TEST(Preferences, UnreadableFileIsLeftAloneAndSaidSo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempFolder dir;
    std::string path = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteText(path, R"({"int": {"music": 0, "Rated": 1}})"));
    // Mode 0 bars reading the file, but the folder stays writable, so renaming a new file over it
    // could still work. The store itself has to refuse the save, or Rated would be lost without
    // ever having been read.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    LogCapture log;
    Preferences prefs(path);
    EXPECT_TRUE(log.Contains("cannot be read"));
    prefs.SetInt("sounds", 0);
    EXPECT_FALSE(prefs.LastSaveSucceeded());
    EXPECT_EQ(prefs.GetInt("sounds", 1), 0) << "kept in memory for this run";
    ::chmod(path.c_str(), 0644);
    // With its mode restored the file shows its old text, so the failed save changed nothing on
    // disk.
    EXPECT_EQ(Files::ReadText(path), R"({"int": {"music": 0, "Rated": 1}})");
}

TEST(Preferences, TemporariesOfAKilledSaveAreRemovedOnLoad) {
    TempFolder dir;
    std::string path = dir / "prefs.json";
    // A pid that cannot be running (above pid_max), and our own, whose save may be under way.
    std::string dead = path + ".tmp.99999999.0", ours = path + ".tmp." + std::to_string(::getpid()) + ".7";
    ASSERT_TRUE(Files::WriteText(dead, "{"));
    ASSERT_TRUE(Files::WriteText(ours, "{"));
    // The process id is just as dead here, but the name belongs to another file in the same
    // folder.
    ASSERT_TRUE(Files::WriteText(dir / "other.json.tmp.99999999.0", "{"));
    Preferences prefs(path);
    EXPECT_FALSE(Files::Exists(dead));
    EXPECT_TRUE(Files::Exists(ours));
    EXPECT_TRUE(Files::Exists(dir / "other.json.tmp.99999999.0")) << "only this store's temporaries";
}

TEST(Preferences, UnreadableOrUnwritablePathNeverCrashes) {
    TempFolder dir;
    std::string path = dir / "prefs.json";
    // A folder in the file's place makes both reading and replacing fail, even for root, who gets
    // past permission bits.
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
    // JSON has no way to write infinity, so storing it would spoil the file for the next load. The
    // refusal logs one line, and the final count shows that the reread adds none.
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
    // Taken while folder a is current and kept across the switch, to show that the reference stays
    // usable and follows the data folder.
    Preferences& held = Preferences::Shared();
    held.SetInt("RunningCount", 4);
    Paths::SetDataDir(b.Path());
    EXPECT_FALSE(Preferences::Shared().HasKey("RunningCount"));
    EXPECT_FALSE(held.HasKey("RunningCount")) << "a held reference reads the current store";
    Paths::SetDataDir(a.Path());
    // Back in folder a, the 4 can be found again, so switching away did not lose it.
    EXPECT_EQ(Preferences::Shared().GetInt("RunningCount"), 4);
    EXPECT_TRUE(Files::Exists(a / "prefs.json"));
    // The data folder is shared by the whole process; left as it was, later tests would use a
    // folder that is about to be deleted.
    Paths::SetDataDir(before);
}
