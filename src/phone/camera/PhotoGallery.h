#pragma once
#include <functional>
#include <set>
#include <string>

#include "platform/core/Image.h"

// The desktop's photo gallery: a folder of PNG pictures, one subfolder per album, under the
// user's Pictures folder ($XDG_PICTURES_DIR, else the XDG user-dirs file's entry, else
// ~/Pictures). Tests and headless runs point it under the data folder instead, so nothing is
// ever written into a real home from there.
class PhotoGallery {
public:
    enum class Permission { Denied, Granted, ShouldAsk };

    static std::string PicturesFolder();
    // Where pictures go instead of PicturesFolder(); empty to use the real one.
    static void SetRootOverride(std::string folder);

    // Granted when the album folder exists or can be made, and a file can be written in it.
    static Permission CheckPermission(const std::string& album);
    // Nothing to ask on the desktop; kept so the shutter reads like the phone's.
    static void RequestPermission() {}

    // Writes `picture` as album/fileName.png, through a temp file and a rename, so a full or
    // read-only disk leaves nothing half-written. Album and name are made safe first. The
    // callback runs before this returns, with the saved file's path on success.
    using Done = std::function<void(bool ok, const std::string& path)>;
    static void SaveImage(const Image& picture, const std::string& album, const std::string& fileName,
                          const Done& done);

    // One path segment from any text: separators, control characters and leading dots go,
    // at most `maxBytes` bytes (cut on a character boundary), never empty.
    static std::string SafeName(const std::string& text, size_t maxBytes = 200);
};

// The names of one visit's pictures: base + local time "yyyyMMdd-HHmmss", and "-2", "-3"... when
// the same second was already used, so two quick pictures never overwrite each other and the
// name never grows with the number of pictures taken.
class PictureNamer {
public:
    std::string Next(const std::string& base, const std::string& stamp);
    static std::string StampNow();  // the local time as "yyyyMMdd-HHmmss"

private:
    std::set<std::string> _used;
};
