/*
 * Checks how storage names turn into files, using a real folder tree built afresh for each test.
 * Reading tries the stored file, then the built-in resource, then the caller's default, while path
 * lookup tries the stored file and then the shipped one. Writing, erasing and deleting work on the
 * storage folder, and a name that leads out of it must be refused by each call that takes one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/StorageManager.h"
#include "platform/core/Paths.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {
// A data folder, a shipped content folder and a built-in text resource, each with a file of its
// own, plus one name present both in the storage folder and in the shipped one.
struct Folders {
    // Points Paths at the new tree, so a Folders must exist before the first StorageManager call
    // of a test.
    explicit Folders(Harness& h) {
        root = h.DataDir();
        data = root + "/data";
        content = root + "/content";
        Paths::SetDataDir(data);
        Paths::SetContentDir(content);
        // An ofstream does not create missing folders, so these come before the Put calls.
        fs::create_directories(data + "/Storage/MoreApps");
        fs::create_directories(content + "/Storage");
        fs::create_directories(content + "/Resources/Storage/MoreApps");
        Put(data + "/Storage/both.txt", "stored");
        Put(content + "/Storage/both.txt", "shipped");
        Put(content + "/Storage/shipped.txt", "shipped only");
        Put(data + "/Storage/MoreApps/icon.png", "icon");
        Put(content + "/Resources/Storage/MoreApps/catalogue.txt", "built in");
        Put(root + "/outside.txt", "not ours");
    }
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    std::string root, data, content;
};
}  // namespace

TEST(StorageManager, ReadsTheStoredFileThenTheBuiltInResourceThenTheDefault) {
    Harness h;
    Folders f(h);
    struct Case {
        std::string file, expected;
    };
    // Each file holds its own text, so the result tells which place answered: both.txt gives
    // "stored", never "shipped".
    for (const Case& c : {Case{"both.txt", "stored"}, Case{"MoreApps/icon.png", "icon"},
                          Case{"MoreApps/catalogue.json", "built in"},  // found by name without extension
                          Case{"shipped.txt", "fallback"},              // shipped files are not read back
                          Case{"missing.json", "fallback"}})
        EXPECT_EQ(StorageManager::ReadNow(c.file, "fallback"), c.expected) << c.file;

    fs::create_directories(f.data + "/Storage/folder.json");  // exists, but cannot be read as a file
    EXPECT_EQ(StorageManager::ReadNow("folder.json", "fallback"), "fallback");
}

TEST(StorageManager, FullPathPrefersTheStoredFileAndNamesAMissingOne) {
    Harness h;
    Folders f(h);
    EXPECT_EQ(StorageManager::GetFullPath("both.txt"), f.data + "/Storage/both.txt");
    // Found only in the shipped folder: that path, not a stored one that does not exist.
    EXPECT_EQ(StorageManager::GetFullPath("shipped.txt"), f.content + "/Storage/shipped.txt");
    EXPECT_EQ(StorageManager::GetFullPath("nothing.txt"), std::nullopt);
    // The message names the shipped path, the last place looked in.
    EXPECT_TRUE(h.Logged(f.content + "/Storage/nothing.txt Doesn't exist"));

    // True for a shipped file, although ReadNow gives the default for the same name.
    EXPECT_TRUE(StorageManager::IsFileExist("shipped.txt"));
    EXPECT_TRUE(StorageManager::IsFileExist("MoreApps/icon.png"));
    // A full path is accepted too, as long as it lies inside the storage folder.
    EXPECT_TRUE(StorageManager::IsFileExist(f.data + "/Storage/both.txt"));
    EXPECT_FALSE(StorageManager::IsFileExist("nothing.txt"));
}

TEST(StorageManager, WritesCreateFoldersAndEraseKeepsSubfolders) {
    Harness h;
    Folders f(h);
    EXPECT_TRUE(StorageManager::Write("MoreApps/new/list.json", std::string("one")));
    // A second write replaces the text: the result is "two", not "onetwo".
    EXPECT_TRUE(StorageManager::Write("MoreApps/new/list.json", std::string("two")));
    EXPECT_EQ(StorageManager::ReadNow("MoreApps/new/list.json", ""), "two");
    EXPECT_TRUE(StorageManager::Write("pixels.png", std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(fs::file_size(f.data + "/Storage/pixels.png"), 3u);
    // Makes the folders above the named file, here both Deep and er.
    StorageManager::TouchPath(f.data + "/Storage/Deep/er/file.txt");
    EXPECT_TRUE(fs::is_directory(f.data + "/Storage/Deep/er"));

    // Removes the files directly in Storage; subfolders keep their contents, however deep.
    StorageManager::EraseEverything();
    EXPECT_FALSE(fs::exists(f.data + "/Storage/both.txt"));
    EXPECT_FALSE(fs::exists(f.data + "/Storage/pixels.png"));
    EXPECT_TRUE(fs::exists(f.data + "/Storage/MoreApps/icon.png"));
    EXPECT_TRUE(fs::exists(f.data + "/Storage/MoreApps/new/list.json"));

    EXPECT_TRUE(StorageManager::Delete("MoreApps/icon.png"));
    // The first call removed the file, so the second has nothing to delete and says so.
    EXPECT_FALSE(StorageManager::Delete("MoreApps/icon.png"));
    EXPECT_FALSE(StorageManager::Delete("never-there.txt"));
}

TEST(StorageManager, NamesFromOutsideNeverReachAFileOutsideTheStorageFolders) {
    Harness h;
    Folders f(h);
    fs::create_directories(f.data + "/Storage");
    // With this link, "link/outside.txt" reaches the outside file without any ".." in the name, so
    // looking for dots alone would not stop it.
    fs::create_symlink(f.root, f.data + "/Storage/link");
    // The last part of a downloaded URL can be any of these.
    for (const std::string& name :
         {std::string(""), std::string("."), std::string(".."), std::string("../outside.txt"),
          std::string("../../outside.txt"), std::string("MoreApps/../../outside.txt"),
          std::string("link/outside.txt"), f.root + "/outside.txt", std::string("a\nb"),
          std::string(300, 'x')}) {
        // From data/Storage, "../../outside.txt" climbs two levels to the real file in root, while
        // "../outside.txt" would land in data. The name with a line break and the one of 300
        // letters must be refused for their form, not their place.
        EXPECT_FALSE(StorageManager::Delete(name)) << name;
        EXPECT_FALSE(StorageManager::IsFileExist(name)) << name;
        EXPECT_FALSE(StorageManager::Write(name, std::string("overwritten"))) << name;
        EXPECT_EQ(StorageManager::ReadNow(name, "fallback"), "fallback") << name;
        EXPECT_EQ(StorageManager::GetFullPath(name), std::nullopt) << name;
        // Gives no result to check here; the outside file is looked at after the loop.
        StorageManager::TouchPath(name + "/x");
    }
    std::ifstream in(f.root + "/outside.txt");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // A Write that got through would leave "overwritten" here, and a Delete would leave an empty
    // text.
    EXPECT_EQ(text, "not ours");
    EXPECT_FALSE(fs::exists(f.root + "/x"));
}
