/*
 * Loads clips and controllers by path, keeps each for later calls, and checks the same documents
 * for content validation. Both loaders look in their cache, read the document, build the object,
 * log its errors and store the result. A controller fetches its clips through LoadClip and so
 * shares them with other users of the same path. Validation reads the files directly and leaves
 * both caches alone.
 */
#include "platform/anim/AnimationLibrary.h"

#include <filesystem>
#include <map>

#include "platform/core/ContentValidation.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/World.h"

namespace {
std::map<std::string, std::shared_ptr<const AnimationClip>>& Clips() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> m;
    return m;
}
std::map<std::string, std::shared_ptr<const AnimatorController>>& Controllers() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> m;
    return m;
}

// A path starting with '/' is used as it stands; others are looked up in the content folder.
std::string Resolve(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    return Paths::Content(path);
}

std::string Stem(const std::string& path) {
    // stem() removes only the last extension, so "Hand.clip.json" is still "Hand.clip" at this
    // point.
    std::string stem = std::filesystem::path(path).stem().string();
    // "Hand.controller.json" and "Hand.clip.json" are both "Hand".
    if (auto dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
    return stem;
}

// Either member marks a controller; an object with neither is validated as a clip.
bool IsController(const Json& doc) {
    return doc.Has("states") || doc.Has("controller");
}

// The document at `path`, or null with the reason in `error`.
bool ReadDocument(const std::string& path, Json& doc, std::string& error) {
    const std::string full = Resolve(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        // A directory also leaves ec clear and is reported as no such file. Other failures, such
        // as denied access, keep the system's own message.
        bool absent = !ec || ec == std::errc::no_such_file_or_directory;
        error = (absent ? std::string("no such file") : ec.message()) + " (" + full + ")";
        return false;
    }
    doc = Json::ParseFile(full, &error);
    // Success means that `error` stayed empty, so callers pass in an empty string.
    return error.empty();
}

void LogAll(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) LogSink::Error(e);
}
}  // namespace

// Null means the document could not be read or parsed. One with faulty fields still gives a clip
// holding whatever was usable, with the faults logged.
std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& path) {
    if (auto it = Clips().find(path); it != Clips().end()) return it->second;
    Json doc;
    std::string error;
    std::shared_ptr<const AnimationClip> clip;
    if (!ReadDocument(path, doc, error)) {
        LogSink::Error("animation clip " + path + ": " + error);
    } else {
        LoadContext ctx;
        ctx.file = path;
        clip = AnimationClip::FromJson(doc, ctx, Stem(path));
        LogAll(ctx.errors);
    }
    Clips()[path] = clip;  // a broken path is reported once
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(const std::string& path) {
    if (auto it = Controllers().find(path); it != Controllers().end()) return it->second;
    Json doc;
    std::string error;
    std::shared_ptr<const AnimatorController> controller;
    if (!ReadDocument(path, doc, error)) {
        LogSink::Error("animator controller " + path + ": " + error);
    } else {
        LoadContext ctx;
        ctx.file = path;
        controller = AnimatorController::FromJson(
            doc, ctx, Stem(path), [](const std::string& clipPath, const Json& at, LoadContext& c) {
                // LoadClip logs why a clip failed, once per path; the error added here shows the
                // place in the controller that asked for it.
                auto clip = LoadClip(clipPath);
                if (!clip) c.Error(at, "no usable clip document \"" + clipPath + "\"");
                return clip;
            });
        LogAll(ctx.errors);
    }
    // Null is stored too, so a failed controller is not tried again until ClearCache.
    Controllers()[path] = controller;
    return controller;
}

// Objects already handed out live on with their holders. The next load of a path reads the file
// again and may give a second, separate object.
void AnimationLibrary::ClearCache() {
    Clips().clear();
    Controllers().clear();
}

// Returns the problems instead of logging them, and reads the file anew on each call, so a
// corrected document passes without ClearCache.
std::vector<std::string> ValidateAnimationDocument(const std::string& path) {
    Json doc;
    std::string error;
    if (!ReadDocument(path, doc, error)) return {path + ": " + error};
    LoadContext ctx;
    ctx.file = path;
    if (!doc.IsObject()) {
        ctx.Error(doc, "expected a clip or controller object");
    } else if (IsController(doc)) {
        // The controller itself is discarded; only the errors gathered in ctx count.
        AnimatorController::FromJson(
            doc, ctx, Stem(path), [](const std::string& clipPath, const Json& at, LoadContext& c) {
                Json clipDoc;
                std::string why;
                if (!ReadDocument(clipPath, clipDoc, why)) {
                    c.Error(at, "clip document \"" + clipPath + "\": " + why);
                    // Both returns spell out the same pointer type, because the lambda's return
                    // type is deduced and FromJson gives a pointer to a non-const clip.
                    return std::shared_ptr<const AnimationClip>();
                }
                LoadContext quiet;  // the clip's own problems are its document's to report
                quiet.file = clipPath;
                return std::shared_ptr<const AnimationClip>(
                    AnimationClip::FromJson(clipDoc, quiet, Stem(clipPath)));
            });
    } else {
        AnimationClip::FromJson(doc, ctx, Stem(path));
    }
    return ctx.errors;
}

void RegisterAnimationValidation() {
    ContentValidation::Register("animations",
                                [](const std::string& p) { return ValidateAnimationDocument(p); });
}
