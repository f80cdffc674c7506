#pragma once
#include <optional>
#include <string>

#include "platform/core/Image.h"

// Where a coloured picture is kept, and reading it back. The file is a PNG of the picture's
// full size; what it holds is outside input (an older picture version, a half-written file
// from before writes were atomic, a damaged disk), so anything that does not decode to exactly
// the picture's size is ignored with one log line naming the file.
class SavedPicture {
public:
    // "<data dir>/SaveFiles/<picture name>/<uniqueId>.png"; nothing (and a log line) when the
    // id or the picture's name is not a plain file name.
    static std::optional<std::string> PathFor(const std::string& pictureName, const std::string& uniqueId);
    // The saved colours, if a usable file is there.
    static std::optional<Image> Load(const std::string& path, int width, int height);
};
