/*
 * Turns a JSON document and its picture into named sprites that share one texture, and keeps the
 * result in a cache keyed by the resolved file path. Load checks the document as a whole first,
 * where a fault gives up on the atlas, then each entry, where a fault skips just that entry. A
 * null in the cache stands for an atlas that failed. ReleaseUnused decides from shared_ptr counts
 * what can go, so a reference kept anywhere else affects its answer.
 */
#include "platform/render/SpriteAtlas.h"

#include <filesystem>
#include <unordered_map>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace {
std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> cache;
    return cache;
}

// Leaves `out` untouched and returns false when the value is not a number. The alias is tried when
// `key` is null, so a "width" of the wrong type is not rescued by a valid "w".
bool ReadNumber(const Json& entry, const char* key, float& out, const char* alias = nullptr) {
    const Json& v = entry[key].IsNull() && alias ? entry[alias] : entry[key];
    if (!v.IsNumber()) return false;
    out = static_cast<float>(v.AsNumber());
    return true;
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path) {
    std::string doc = path;
    // Both spellings of a path must reach the same cache key, so the extension is added before
    // resolving. The length test comes first because size() - 5 would wrap around on a shorter
    // path.
    if (doc.size() < 5 || doc.compare(doc.size() - 5, 5, ".json") != 0) doc += ".json";
    const std::string file = TextureCache::Resolve(doc);
    auto& cache = Cache();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    // Each early return below leaves this null behind, and the next Load of the same file returns
    // it from the lookup above without parsing again. Success overwrites it at the end.
    cache[file] = nullptr;  // a broken atlas is reported once

    std::string error;
    Json root = Json::ParseFile(file, &error);
    if (!error.empty()) {
        LogSink::Error("sprite atlas " + doc + ": " + error);
        return nullptr;
    }
    if (!root.IsObject() || !root["sprites"].IsArray()) {
        LogSink::Error("sprite atlas " + doc + ": expected { \"sprites\": [ ... ] }");
        return nullptr;
    }
    std::filesystem::path folder = std::filesystem::path(doc).parent_path();
    const Json& image = root["image"].IsString() ? root["image"] : root["texture"];
    std::string picture = image.IsString() ? (folder / image.AsString()).string()
                                           : std::filesystem::path(doc).replace_extension(".png").string();
    const std::string origin = root["origin"].IsString() ? root["origin"].AsString() : "top-left";
    if (origin != "top-left" && origin != "bottom-left") {
        LogSink::Error("sprite atlas " + doc + ": origin \"" + origin +
                       "\" is neither top-left nor bottom-left");
        return nullptr;
    }
    // In a picture 256 pixels high, a top-left entry with y 2 and height 128 ends up at 256 - 2 -
    // 128 = 126 from the bottom.
    const bool fromTop = origin == "top-left";
    auto texture = TextureCache::Load(picture);
    if (!texture) {
        LogSink::Error("sprite atlas " + doc + ": its picture " + picture + " cannot be read");
        return nullptr;
    }
    float ppu = static_cast<float>(root["pixelsPerUnit"].AsNumber(100));
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->_path = doc;
    const float texH = static_cast<float>(texture->Height()), texW = static_cast<float>(texture->Width());
    for (const Json& e : root["sprites"].Items()) {
        auto where = doc + ":" + std::to_string(e.Line()) + ": ";
        float x, y, w, h;
        if (!e.IsObject() || !e["name"].IsString() || e["name"].AsString().empty()) {
            LogSink::Error(where + "sprite entry without a name; skipped");
            continue;
        }
        const std::string& name = e["name"].AsString();
        if (!ReadNumber(e, "x", x) || !ReadNumber(e, "y", y) || !ReadNumber(e, "width", w, "w") ||
            !ReadNumber(e, "height", h, "h")) {
            LogSink::Error(where + "sprite '" + name + "' needs numbers x, y, width and height; skipped");
            continue;
        }
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > texW || y + h > texH) {
            LogSink::Error(where + "sprite '" + name + "' lies outside the " +
                           std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) +
                           " picture; skipped");
            continue;
        }
        Vector2 pivot{0.5f, 0.5f};
        if (const Json& p = e["pivot"]; p.IsArray() && p.Size() == 2 && p[0].IsNumber() && p[1].IsNumber())
            pivot = {static_cast<float>(p[0].AsNumber()), static_cast<float>(p[1].AsNumber())};
        Vector4 border{0.f};
        if (const Json& b = e["border"]; b.IsArray() && b.Size() == 4)
            for (int i = 0; i < 4; ++i) border[i] = static_cast<float>(b[static_cast<size_t>(i)].AsNumber());
        // Textures count rows from the bottom.
        Rect rect{x, fromTop ? texH - y - h : y, w, h};
        // The entry's own value wins over the atlas's, and Sprite::Create replaces a result of
        // zero or less with 100.
        float spritePpu = static_cast<float>(e["pixelsPerUnit"].AsNumber(ppu));
        // When two entries share a name, the later one replaces the earlier.
        atlas->_sprites[name] = Sprite::Create(texture, rect, pivot, spritePpu, border, name);
    }
    cache[file] = atlas;
    return atlas;
}

// Failed atlases are forgotten too, so the next Load tries them again and can log again. An atlas
// still held elsewhere lives on, but Load then builds a new object beside it.
void SpriteAtlas::ClearCache() {
    Cache().clear();
}

// An atlas goes when the cache holds its only reference and no sprite in it has an outside holder.
// One such sprite is enough to keep them all.
void SpriteAtlas::ReleaseUnused(const std::function<long(const Sprite*)>& cachedUses) {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        const auto& atlas = it->second;
        // A broken atlas stays, so that it is reported once. One whose sprite is still shown
        // stays whole, so that a sprite asked for again is the same object as the one on screen.
        bool unused = atlas && atlas.use_count() == 1;
        if (unused)
            for (const auto& [name, sprite] : atlas->_sprites)
                if (sprite.use_count() - cachedUses(sprite.get()) > 1) {
                    // The remaining 1 is the atlas's own map. With a use count of 3 and one
                    // reference in other caches, 3 - 1 = 2 means somebody still holds the sprite.
                    unused = false;
                    break;
                }
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = unused ? cache.erase(it) : std::next(it);
    }
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (auto& [n, s] : _sprites) names.push_back(n);
    return names;
}
