/*
 * Makes a uniquely named folder on construction and deletes it on destruction; the slash operator
 * only joins a name to its path and creates nothing.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder under the system temp directory, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "toyphone-test-XXXXXX").string();
        _path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken its own rights away, which would block the removal. The error
        // codes keep the destructor from throwing.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};
