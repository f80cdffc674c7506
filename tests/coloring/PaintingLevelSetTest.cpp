/*
 * Checks that a list of painting levels loads from JSON and picks up the templates in each group's
 * folder. The test writes a small content folder, points Paths at it, loads the list and then
 * calls LoadResources, which adds the template names. Bad input has to show up in the log by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "coloring/levels/PaintingLevelSet.h"
#include "platform/core/Paths.h"
#include "support/Harness.h"

namespace {
// Makes the parent folders first, because an ofstream does not create them and would fail without
// a word.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
}  // namespace

TEST(PaintingLevelSet, GroupsListTheirFoldersTemplatesInFileOrderAndBadInputIsNamed) {
    Harness h;
    // The content folder is a setting of the whole process, so the old one is put back at the end.
    const std::string previous = Paths::ContentDir();
    const std::filesystem::path dir = std::filesystem::path(h.DataDir()) / "levels-content";
    Write(dir / "config/levels.json", R"({ "PaintingLevelUI": [
        { "levelname": "Fruits", "Path": "painting/fruits", "levels": ["Kept"] },
        { "levelname": 8, "Path": "painting/nowhere" } ] })");
    Write(dir / "painting/fruits/b_pear.json", R"({ "name": "Pear" })");
    Write(dir / "painting/fruits/a_apple.json", R"({ "name": "Apple" })");
    Write(dir / "painting/fruits/notes.txt", "not a template");
    Write(dir / "config/broken.json", R"({ "PaintingLevelUI": [ { "levelname": "Vegetables" } ] })");
    Paths::SetContentDir(dir.string());

    auto set = PaintingLevelSet::Load("config/levels.json");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->PaintingLevelUI.size(), 2u);
    EXPECT_EQ(set->PaintingLevelUI[0].levelname, PaintingLevelName::Fruits);
    // The file gives this group's name as the number 8, so both spellings have to load.
    EXPECT_EQ(set->PaintingLevelUI[1].levelname, PaintingLevelName::Fish);
    set->LoadResources();
    // A name already listed stays in front. The rest follow by file name, a_apple before b_pear
    // although the pear was written first, and notes.txt adds nothing.
    EXPECT_EQ(set->PaintingLevelUI[0].levels, (std::vector<std::string>{"Kept", "Apple", "Pear"}));
    EXPECT_TRUE(set->PaintingLevelUI[1].levels.empty());
    EXPECT_TRUE(h.Logged("painting/nowhere"));

    EXPECT_FALSE(PaintingLevelSet::Load("config/broken.json"));
    EXPECT_TRUE(h.Logged("Vegetables"));
    EXPECT_FALSE(PaintingLevelSet::Load("config/missing.json"));
    Paths::SetContentDir(previous);
}
