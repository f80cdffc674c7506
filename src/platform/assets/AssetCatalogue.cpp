/*
 * Loads the list of assets from catalogue.json and answers lookups by label and type or by
 * location. Shared reads the file on first use and keeps the result until Reload drops it. One
 * reader serves both the game, which keeps the usable entries and logs the errors, and content
 * validation, which keeps no entries but also checks that the files exist.
 */
#include "platform/assets/AssetCatalogue.h"

#include <filesystem>

#include "platform/core/ContentValidation.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"

namespace {
// Owned here: made by Shared, deleted by Reload.
AssetCatalogue* gShared = nullptr;
}  // namespace

const AssetCatalogue& AssetCatalogue::Shared() {
    if (!gShared) {
        // Created before the file is looked for, so a missing catalogue leaves an empty one in
        // place and the warning is logged once, not on each call.
        gShared = new AssetCatalogue();
        std::string path = Paths::Content("catalogue.json");
        if (std::error_code ec; std::filesystem::exists(path, ec))
            gShared->LoadFile(path);
        else
            LogSink::Warning("asset catalogue " + path + " is missing: no assets can be found by label");
    }
    return *gShared;
}

void AssetCatalogue::Reload() {
    // References from Shared and pointers from Find die here; fetch them again after a reload.
    delete gShared;
    gShared = nullptr;
}

namespace {
// Reads the catalogue's entries into `out` (when given); every entry that is not whole is an
// error naming file and line, and is left out.
std::vector<std::string> ReadCatalogue(const std::string& path, const std::string& name,
                                       std::vector<ResourceLocation>* out, bool checkFiles) {
    std::string error;
    Json doc = Json::ParseFile(path, &error);
    // A file that cannot be parsed gives this one error and no entries.
    if (!error.empty()) return {"asset catalogue " + name + ": " + error};
    const Json* assets = doc.IsObject() ? doc.Find("assets") : nullptr;
    if (!assets || !assets->IsArray())
        return {"asset catalogue " + name + ": expected an object with an \"assets\" array"};
    std::vector<std::string> errors;
    for (const Json& a : assets->Items()) {
        std::string at = name + ":" + std::to_string(a.Line()) + ": ";
        // Labels may be left out altogether, but if present they must be a list of strings.
        bool labelsOk = !a.Has("labels") || a["labels"].IsArray();
        for (const Json& l : a["labels"].Items()) labelsOk &= l.IsString();
        if (!a.IsObject() || a["location"].AsString().empty() || a["file"].AsString().empty() ||
            a["type"].AsString().empty() || !labelsOk) {
            errors.push_back(at + "an asset needs a location, a type, a file and a list of text labels");
            continue;
        }
        ResourceLocation loc;
        loc.location = a["location"].AsString();
        loc.type = AssetTypeFromName(a["type"].AsString());
        loc.file = a["file"].AsString();
        for (const Json& l : a["labels"].Items()) loc.labels.push_back(l.AsString());
        std::error_code ec;
        // A missing file is reported but does not drop the entry. This test stands before the type
        // filter so that files of types not loaded as assets are checked as well.
        if (checkFiles && !std::filesystem::is_regular_file(Paths::Content(loc.file), ec))
            errors.push_back(at + "field 'file': no such file \"" + loc.file + "\"");
        // Scenes, animation clips, videos and plain files are listed too; they are read by path,
        // not loaded as assets, so they are left out here without a complaint.
        if (loc.type == AssetType::Unknown || !out) continue;
        out->push_back(std::move(loc));
    }
    return errors;
}

// The constructor of this static object registers the check while the program starts, before main,
// so no other code has to call it.
struct CheckWithTheContent {
    CheckWithTheContent() {
        ContentValidation::Register("catalogue.json", [](const std::string& p) {
            return ReadCatalogue(Paths::Content(p), p, nullptr, true);
        });
    }
} gCheckWithTheContent;
}  // namespace

// Bad entries do not spoil the good ones: nine whole entries and one broken one log an error and
// still return true. False means there were errors and the catalogue holds nothing.
bool AssetCatalogue::LoadFile(const std::string& path) {
    std::vector<std::string> errors = ReadCatalogue(path, path, &_locations, false);
    for (const std::string& e : errors) LogSink::Error(e);
    return errors.empty() || !_locations.empty();
}

// Returns copies in the catalogue's order, which stay valid after a reload; empty when nothing has
// both the label and the type.
std::vector<ResourceLocation> AssetCatalogue::WithLabel(const std::string& label, AssetType type) const {
    std::vector<ResourceLocation> out;
    for (auto& l : _locations)
        if (l.type == type && std::find(l.labels.begin(), l.labels.end(), label) != l.labels.end())
            out.push_back(l);
    return out;
}

// Scans from the start, so the first of two entries with the same location wins. The pointer leads
// into this catalogue's own list, and is null when nothing matches.
const ResourceLocation* AssetCatalogue::Find(const std::string& location) const {
    for (auto& l : _locations)
        if (l.location == location) return &l;
    return nullptr;
}
