// toyphone_atlas OUT.png OUT.json SPRITE.png...
// Packs the sprites (named after their file names without extension) into one page and writes
// { "image": "<OUT.png file name>", "width", "height", "origin": "top-left",
//   "sprites": [ { "name", "x", "y", "width", "height" } ] }  with sprites in name order.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AtlasPacker.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png OUT.json SPRITE.png...\n", argv[0]);
        return 2;
    }
    std::string outPng = argv[1], outJson = argv[2];
    std::vector<AtlasSprite> sprites;
    for (int i = 3; i < argc; ++i) {
        AtlasSprite s;
        s.name = fs::path(argv[i]).stem().string();
        if (!Image::LoadPng(argv[i], s.image)) return 1;  // Image logs the file and the reason
        for (auto& other : sprites)
            if (other.name == s.name) {
                std::fprintf(stderr, "error: %s: two sprites named \"%s\"\n", outJson.c_str(),
                             s.name.c_str());
                return 1;
            }
        sprites.push_back(std::move(s));
    }
    std::sort(sprites.begin(), sprites.end(), [](auto& a, auto& b) { return a.name < b.name; });
    // Packing wants the tallest first; the JSON keeps the name order.
    std::vector<AtlasSprite> order = sprites;
    std::stable_sort(order.begin(), order.end(),
                     [](auto& a, auto& b) { return a.image.height > b.image.height; });
    AtlasPacker packer;
    int width = 0, height = 0;
    std::string error;
    if (!packer.Pack(order, width, height, &error)) {
        std::fprintf(stderr, "error: %s: %s\n", outJson.c_str(), error.c_str());
        return 1;
    }
    Json list = Json::Array();
    for (auto& s : sprites) {
        auto& placed = *std::find_if(order.begin(), order.end(), [&](auto& o) { return o.name == s.name; });
        list.Push(Json::Object({{"name", Json::String(s.name)},
                                {"x", Json::Number(placed.x)},
                                {"y", Json::Number(placed.y)},
                                {"width", Json::Number(s.image.width)},
                                {"height", Json::Number(s.image.height)}}));
    }
    Json doc = Json::Object({{"image", Json::String(fs::path(outPng).filename().string())},
                             {"width", Json::Number(width)},
                             {"height", Json::Number(height)},
                             {"origin", Json::String("top-left")},
                             {"sprites", std::move(list)}});
    std::string pngTemp = outPng + ".part", jsonTemp = outJson + ".part";
    if (!AtlasPacker::Compose(order, width, height).SavePng(pngTemp)) return 1;
    std::ofstream(jsonTemp) << doc.Dump(2) << "\n";
    fs::rename(pngTemp, outPng);
    fs::rename(jsonTemp, outJson);
    return 0;
}
