/*
 * Turns a picture's name and an id into a save path, and reads a saved PNG back as pixels. A
 * caller gets the path from PathFor and passes it to Load with the size it expects. Neither step
 * keeps state, and each reports failure as an empty optional.
 */
#include "coloring/multipart/SavedPicture.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/Files.h"

namespace {
// A sprite loaded from "art/coloring/cat.png" is saved under "cat".
std::string Stem(const std::string& name) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string s = name.substr(name.find_last_of('/') + 1);
    // The cut is at the last dot: "cat.v2.png" gives "cat.v2". A leading dot does not count, so
    // ".png" stays whole instead of leaving an empty folder name.
    if (const size_t dot = s.rfind('.'); dot != std::string::npos && dot > 0) s.resize(dot);
    return s;
}
}  // namespace

std::optional<std::string> SavedPicture::PathFor(const std::string& pictureName,
                                                 const std::string& uniqueId) {
    const std::string folder = Stem(pictureName);
    if (!Paths::IsSafeName(uniqueId) || !Paths::IsSafeName(folder)) {
        LogSink::Error("SavedPicture: picture '" + pictureName + "' with id '" + uniqueId +
                       "' gives no safe file name; not saved or restored");
        return std::nullopt;
    }
    return Files::SafeJoin(Paths::DataDir(), "SaveFiles/" + folder + "/" + uniqueId + ".png");
}

std::optional<Image> SavedPicture::Load(const std::string& path, int width, int height) {
    if (!Files::Exists(path)) {
        LogSink::Info("Save file not found");
        return std::nullopt;
    }
    LogSink::Info("Save file found at " + path);
    auto bytes = Files::ReadBytes(path);
    Image img;
    // A file that does not decode has been named by the decoder's own log line.
    if (!bytes || !Image::DecodePng(bytes->data(), bytes->size(), img, path)) return std::nullopt;
    // Both sides must match exactly: a 512x512 file for a 1024x1024 picture is dropped, not
    // scaled.
    if (img.width != width || img.height != height) {
        LogSink::Warning("SavedPicture: " + path + " is " + std::to_string(img.width) + "x" +
                         std::to_string(img.height) + ", the picture " + std::to_string(width) + "x" +
                         std::to_string(height) + "; the picture starts white");
        return std::nullopt;
    }
    return img;
}
