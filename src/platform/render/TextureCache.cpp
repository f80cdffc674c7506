/*
 * Maps resolved file paths to shared textures, held in one table that lives for the whole run.
 * Load reads only a picture's size and leaves decoding to the texture itself.
 */
#include "platform/render/TextureCache.h"

#include <unordered_map>

#include "platform/core/Image.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"

namespace {
std::unordered_map<std::string, std::shared_ptr<Texture>>& Entries() {
    static std::unordered_map<std::string, std::shared_ptr<Texture>> entries;
    return entries;
}
}  // namespace

std::string TextureCache::Resolve(const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : Paths::Content(path);
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& path) {
    const std::string file = Resolve(path);
    auto& entries = Entries();
    if (auto it = entries.find(file); it != entries.end()) return it->second;
    std::shared_ptr<Texture> texture;
    int width = 0, height = 0;
    if (Image::ProbePng(file, width, height)) texture = Texture::FromFile(file, path, width, height);
    // Keyed by the resolved file, so relative and absolute spellings share an entry. A null is
    // stored too, which keeps a failed file from being probed again.
    entries.emplace(file, texture);
    return texture;
}

bool TextureCache::Contains(const std::string& path) {
    return Entries().count(Resolve(path)) > 0;
}

void TextureCache::UnloadUnused() {
    auto& entries = Entries();
    // A count of 1 means the table is the sole owner.
    for (auto it = entries.begin(); it != entries.end();)
        it = it->second && it->second.use_count() == 1 ? entries.erase(it) : std::next(it);
}

void TextureCache::Clear() {
    Entries().clear();
}
size_t TextureCache::Count() {
    return Entries().size();
}
