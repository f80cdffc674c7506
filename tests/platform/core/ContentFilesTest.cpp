/*
 * Writes small content folders under the harness's data folder, runs the content check over them
 * and compares the error text. The folder to check is shared state in Paths, so each test sets it
 * before calling ContentValidation::Run and puts the earlier one back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ContentValidation.h"
#include "platform/core/Paths.h"
#include "platform/core/Template.h"
#include "support/Harness.h"

// Paths the file system refuses (a name over the limit, a folder that is not there) are content
// errors with a reason, never an exception out of the program.
TEST(ContentFiles, PathsTheFileSystemRefusesAreErrorsNotExceptions) {
    Harness h;
    // 300 letters is past the 255 that common file systems allow for one name, so opening such a
    // path fails in the system itself.
    const std::string longName(300, 'a');
    std::string before = Paths::ContentDir();

    Paths::SetContentDir(h.DataDir() + "/" + longName);
    std::vector<std::string> errors;
    // Assigning inside the macro keeps the returned errors for the checks below, while an
    // exception still fails the test.
    ASSERT_NO_THROW(errors = ContentValidation::Run());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("File name too long"), std::string::npos) << errors[0];

    Paths::SetContentDir(h.DataDir() + "/missing");
    ASSERT_NO_THROW(errors = ContentValidation::Run());
    EXPECT_EQ(errors.size(), 1u) << "a missing content folder fails the check";

    // Now the folder is good and the bad path sits inside a document: Ref.json names a child
    // template with the overlong name. The error must name the document that holds the reference.
    std::filesystem::create_directories(h.DataDir() + "/content/templates");
    Paths::SetContentDir(h.DataDir() + "/content");
    std::ofstream(h.DataDir() + "/content/templates/Ref.json")
        << R"({ "name": "Ref", "children": [ { "template": "templates/)" << longName << R"(.json" } ] })";
    ASSERT_NO_THROW(errors = ContentValidation::Run());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("templates/Ref.json"), std::string::npos) << errors[0];
    // Loading directly returns no error list, so the reason is looked for in the log instead.
    ASSERT_NO_THROW(Template::Load("templates/" + longName + ".json"));
    EXPECT_TRUE(h.Logged("File name too long"));
    Paths::SetContentDir(before);
}

// Every document the game reads is checked by the build, each error with file and line.
TEST(ContentFiles, TheContentCheckCoversScenesTheCatalogueAndCategories) {
    Harness h;
    std::string before = Paths::ContentDir();
    const std::string dir = h.DataDir() + "/content";
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/json");
    std::filesystem::create_directories(dir + "/art");
    // a.png exists and b.png is never written, so the second catalogue entry points at a missing
    // file. The third reuses a.png, which leaves its number among the labels as the thing to
    // refuse.
    std::ofstream(dir + "/art/a.png") << "x";
    std::ofstream(dir + "/scenes/A.json") << R"({ "name": "A", "index": "2", "objects": [] })";
    std::ofstream(dir + "/scenes/B.json") << R"({ "name": "B", "index": 2.5, "objects": [] })";
    std::ofstream(dir + "/catalogue.json") << R"({ "assets": [
        { "location": "Assets/a.png", "type": "Sprite", "labels": [], "file": "art/a.png" },
        { "location": "Assets/b.png", "type": "Sprite", "labels": [], "file": "art/b.png" },
        { "location": "Assets/c.png", "type": "Sprite", "labels": [3], "file": "art/a.png" } ] })";
    std::ofstream(dir + "/json/Category.json") << R"({ "categoryButtons": [ { "categoryName": 1 } ] })";
    Paths::SetContentDir(dir);
    std::string all;
    // Joining the errors lets each expected text be found whatever order the check reports them
    // in.
    for (const std::string& e : ContentValidation::Run()) all += e + "\n";
    for (const char* expected : {
             "scenes/A.json:1: field 'index': a scene index is a whole number from 0 to 100000, not \"2\"",
             "scenes/B.json:1: field 'index': a scene index is a whole number from 0 to 100000, not 2.5",
             "catalogue.json:3: field 'file': no such file \"art/b.png\"",
             "catalogue.json:4: an asset needs a location, a type, a file and a list of text labels",
             "json/Category.json:1: field 'categoryName': expected a string, found a number",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
    Paths::SetContentDir(before);
}
