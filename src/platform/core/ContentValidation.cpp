/*
 * Checks content documents through a list that pairs each folder with a check, gathering all
 * messages into one vector. Two entries are built in and Register appends others, so a check must
 * be registered before Run to take part. An entry whose folder does not exist is skipped without a
 * message.
 */
#include "platform/core/ContentValidation.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Paths.h"
#include "platform/core/Template.h"

namespace {
struct Entry {
    std::string folder;
    ContentValidation::Check check;
};
std::vector<Entry>& Entries() {
    // Built on first use, so Register works even from another file's static initialiser.
    static std::vector<Entry> entries = {
        {"scenes", [](const std::string& p) { return ValidateDocument(p); }},
        {"templates", [](const std::string& p) { return ValidateDocument(p); }},
    };
    return entries;
}
}  // namespace

void ContentValidation::Register(std::string folder, Check check) {
    Entries().push_back({std::move(folder), std::move(check)});
}

std::vector<std::string> ContentValidation::Run() {
    namespace fs = std::filesystem;
    std::vector<std::string> errors;
    std::error_code dirError;
    // Without this test every entry would look merely absent and Run would report no errors.
    if (!fs::is_directory(Paths::ContentDir(), dirError))
        return {Paths::ContentDir() + ": " + (dirError ? dirError.message() : "no content folder here")};
    for (const Entry& e : Entries()) {
        fs::path root = fs::path(Paths::ContentDir()) / e.folder;
        std::error_code ec;
        if (fs::is_regular_file(root, ec)) {  // an entry may name one document
            for (std::string& err : e.check(e.folder)) errors.push_back(std::move(err));
            continue;
        }
        if (!fs::exists(root, ec)) {
            if (ec) errors.push_back(root.string() + ": " + ec.message());
            continue;
        }
        std::vector<std::string> files;
        // The error-code overloads end the walk on failure instead of throwing. A file b.json in
        // scenes/a is listed as scenes/a/b.json.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".json")
                files.push_back((fs::path(e.folder) / it->path().lexically_relative(root)).string());
        // A folder that cannot be read is an error of the content, not an empty folder.
        if (ec) errors.push_back(root.string() + ": " + ec.message());
        // Directory order is unspecified; sorting keeps the messages in a stable order.
        std::sort(files.begin(), files.end());
        for (const std::string& f : files)
            for (std::string& err : e.check(f)) errors.push_back(std::move(err));
    }
    return errors;
}
