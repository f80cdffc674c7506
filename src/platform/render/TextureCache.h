#pragma once
#include <memory>
#include <string>

class Texture;

// Textures by file, so that every picture is decoded once however many sprites use it. Paths
// are under the content folder ("art/demo/star.png") unless absolute. A file that cannot be
// read is logged once and stays missing until Clear.
class TextureCache {
public:
    static std::shared_ptr<Texture> Load(const std::string& path);
    static bool Contains(const std::string& path);
    // Drops the textures nothing else holds any more (a missing file stays missing).
    static void UnloadUnused();
    static void Clear();
    static size_t Count();
    static std::string Resolve(const std::string& path);
};
