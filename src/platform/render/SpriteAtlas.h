#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class Sprite;

// Sprites by name out of one packed picture. The content pipeline writes an atlas as a PNG and
// a JSON document side by side (atlas/ui.png + atlas/ui.json):
//
//   { "texture": "ui.png",          // optional: the PNG beside the JSON; default <name>.png
//     "pixelsPerUnit": 100,         // optional, for every sprite
//     "sprites": [
//       { "name": "button", "x": 0, "y": 0, "w": 128, "h": 96,
//         "pivot": [0.5, 0.5],      // optional: 0..1 across the sprite from its lower-left
//         "border": [24, 24, 24, 24] }  // optional, pixels: left, bottom, right, top (sliced)
//     ] }
//
// x and y give the sprite's top-left corner in the PNG's pixels, counted from the top-left of
// the picture (as an image viewer shows it); w and h its size. Content names an atlas sprite as
// "atlas/ui#button". Entries outside the picture or without a name are logged and skipped.
class SpriteAtlas {
public:
    // "atlas/ui" or "atlas/ui.json", under the content folder; loaded once. Null after a log line.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& path);
    static void ClearCache();

    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    std::vector<std::string> Names() const;
    size_t SpriteCount() const { return _sprites.size(); }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
};
