#pragma once
#include <functional>
#include <string>
#include <vector>

// The build's check of every content document: each kind of document (scenes, templates,
// animations, ...) registers how to check one file of a folder, and `Run` checks them all.
class ContentValidation {
public:
    using Check = std::function<std::vector<std::string>(const std::string& relativePath)>;
    // Files ending in ".json" under `folder` (relative to the content folder), recursively; or
    // `folder` itself when it names one file.
    static void Register(std::string folder, Check check);
    // Every error of every document, each naming file, line and field.
    static std::vector<std::string> Run();
};
