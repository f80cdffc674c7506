#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Sprite;

// Sprites by name out of one packed picture. The content pipeline (toyphone_atlas) writes an
// atlas as a PNG and a JSON document side by side (art/ui/settings.png + art/ui/settings.json):
//
//   { "image": "settings.png",      // the PNG beside the JSON ("texture" also works); default <name>.png
//     "origin": "top-left",         // where x, y count from: "top-left" (default) or "bottom-left"
//     "pixelsPerUnit": 100,         // optional, for every sprite
//     "sprites": [
//       { "name": "music_on", "x": 132, "y": 2, "width": 128, "height": 128,   // or "w", "h"
//         "pivot": [0.5, 0.5],      // optional: 0..1 across the sprite from its lower-left
//         "border": [24, 24, 24, 24] }  // optional, pixels: left, bottom, right, top (sliced)
//     ] }
//
// With the top-left origin, x and y are the sprite's top-left corner in the PNG's pixels, as an
// image viewer shows them. Content names an atlas sprite as "art/ui/settings#music_on". Entries
// outside the picture or without a name are logged and skipped.
class SpriteAtlas {
public:
    // "atlas/ui" or "atlas/ui.json", under the content folder; loaded once. Null after a log line.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path);
    static void ClearCache();
    // Forgets the atlases that nobody holds and none of whose sprites is held outside the caches;
    // `cachedUses` tells how many references other caches keep to a sprite.
    static void ReleaseUnused(const std::function<long(const Sprite*)>& cachedUses);

    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    std::vector<std::string> Names() const;
    size_t SpriteCount() const { return _sprites.size(); }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
};
