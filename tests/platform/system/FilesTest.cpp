/*
 * Checks the file helpers against a real temporary folder: joining names that must stay inside it,
 * writing that replaces a file whole or not at all, and reading, listing and deleting. A failing
 * call returns false or an empty result, and LogCapture shows which failures are also logged.
 */
#include "platform/system/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

TEST(Files, SafeJoinAcceptsPlainNamesAndRefusesEscapes) {
    TempFolder dir;
    fs::create_directories(dir / "inside");
    // The name "out/escape" looks harmless as text; only following the link shows that it leaves
    // the folder.
    fs::create_directory_symlink("/tmp", dir / "out");
    fs::create_directory_symlink(dir / "inside", dir / "alias");
    struct Case {
        std::string name;
        bool accepted;
    } cases[] = {
        {"a.txt", true},
        {"MoreApps/icon.png", true},
        {"alias/file", true},  // a link that stays inside is fine
        {"not/yet/there.bin", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a/./b", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {"bad\nname", false},
        {"out/escape", false},
        {std::string(256, 'x'), false},
    };
    LogCapture log;
    for (auto& c : cases) {
        auto joined = Files::SafeJoin(dir.Path(), c.name);
        EXPECT_EQ(joined.has_value(), c.accepted) << "'" << c.name << "'";
        if (joined) {
            // The result is the plain joined path: for "alias/file" the link is checked but not
            // replaced by its target.
            EXPECT_EQ(*joined, dir.Path() + "/" + c.name);
        }
    }
    EXPECT_TRUE(log.Contains("refused name '../x'"));
}

TEST(Files, WriteCreatesFoldersAndRoundTripsBytesWithoutLeavingTempFiles) {
    TempFolder dir;
    // Zeros would cut the data short if it were handled as a C string, and the line endings would
    // show any text conversion.
    std::vector<uint8_t> bytes = {0, 1, 2, 0, 255, '\n', '\r'};
    std::string path = dir / "a/b/c.bin";
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(Files::ReadBytes(path), bytes);
    ASSERT_TRUE(Files::WriteText(path, "second"));
    EXPECT_EQ(Files::ReadText(path), "second");
    // A temporary file left by either write would be listed here too.
    EXPECT_EQ(Files::ListFiles(dir / "a/b"), std::vector<std::string>{"c.bin"});
}

TEST(Files, FailedWriteKeepsWhatWasThereAndSaysWhy) {
    TempFolder dir;
    fs::create_directories(dir / "target");  // rename cannot replace a folder
    ASSERT_TRUE(Files::WriteText(dir / "blocker", "x"));
    LogCapture log;
    EXPECT_FALSE(Files::WriteText(dir / "target", "new"));
    EXPECT_FALSE(Files::WriteText(dir / "blocker/child.txt", "new"));  // parent is a file
    EXPECT_TRUE(fs::is_directory(dir / "target"));
    EXPECT_EQ(Files::ReadText(dir / "blocker"), "x");
    EXPECT_TRUE(log.Contains(dir / "target"));
    EXPECT_TRUE(log.Contains(dir / "blocker"));
    // Folders are not listed, so "target" is absent, and a leftover from the failed writes would
    // show up.
    EXPECT_EQ(Files::ListFiles(dir.Path()), std::vector<std::string>{"blocker"});
}

TEST(Files, ReadingMissingIsQuietReadingAFolderIsAFault) {
    TempFolder dir;
    LogCapture log;
    // A missing file is an expected case: the empty result is the whole answer, with no log line.
    EXPECT_FALSE(Files::ReadText(dir / "missing"));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_FALSE(Files::ReadText(dir.Path()));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST(Files, ListAndDeleteSeeOnlyTopLevelFiles) {
    TempFolder dir;
    Files::WriteText(dir / "b.txt", "");
    Files::WriteText(dir / "a.txt", "");
    Files::WriteText(dir / "sub/deep.txt", "");
    // Written b first, so the result is sorted by name; sub and its content do not appear.
    EXPECT_EQ(Files::ListFiles(dir.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(Files::ListFiles(dir / "nowhere").empty());

    EXPECT_TRUE(Files::Delete(dir / "a.txt"));
    EXPECT_FALSE(Files::Delete(dir / "a.txt"));
    // Delete refuses a folder, which keeps the file inside it.
    EXPECT_FALSE(Files::Delete(dir / "sub"));
    EXPECT_TRUE(Files::Exists(dir / "sub/deep.txt"));
}
