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
    const std::string longName(300, 'a');
    std::string before = Paths::ContentDir();

    Paths::SetContentDir(h.DataDir() + "/" + longName);
    std::vector<std::string> errors;
    ASSERT_NO_THROW(errors = ContentValidation::Run());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("File name too long"), std::string::npos) << errors[0];

    Paths::SetContentDir(h.DataDir() + "/missing");
    ASSERT_NO_THROW(errors = ContentValidation::Run());
    EXPECT_EQ(errors.size(), 1u) << "a missing content folder fails the check";

    std::filesystem::create_directories(h.DataDir() + "/content/templates");
    Paths::SetContentDir(h.DataDir() + "/content");
    std::ofstream(h.DataDir() + "/content/templates/Ref.json")
        << R"({ "name": "Ref", "children": [ { "template": "templates/)" << longName << R"(.json" } ] })";
    ASSERT_NO_THROW(errors = ContentValidation::Run());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("templates/Ref.json"), std::string::npos) << errors[0];
    ASSERT_NO_THROW(Template::Load("templates/" + longName + ".json"));
    EXPECT_TRUE(h.Logged("File name too long"));
    Paths::SetContentDir(before);
}
