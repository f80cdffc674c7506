#pragma once
#include <string>
#include <vector>

// The asset catalogue: every built file with the location the game finds it by, its type and
// its labels. The game matches short names ("Category.json", "/Maze_1.prefab") against the
// locations, so a location reads like the asset's path in an editor project. Per source under
// content/: the built file, then location; type; label.
//   art/<p>.svg, art/<p>.png      -> art/<p>.png
//       Assets/Sprites/<p>.png; Sprite; Sprites
//   art/<p>/<n>.atlas/*.svg|png   -> art/<p>/<n>.json, whose page is art/<p>/<n>.png
//       Assets/SpriteAtlas/<p>/<n>.spriteatlas; SpriteAtlas; SpriteAtlas
//   audio/<p>.sound.json          -> audio/<p>.wav
//       Assets/Audios/<p>.wav, or the recipe's "location"; AudioClip; Audios
//   audio/<p>.wav, audio/<p>.ogg  -> the same
//       Assets/Audios/<p>.<ext>; AudioClip; Audios
//   templates/<p>.json            -> the same
//       Assets/GamePrefabs/<p>.prefab; ObjectTemplate; GamePrefabs
//   scenes/<p>.json               -> the same
//       Assets/Scenes/<p>.scene; Scene; none
//   animations/<p>.json           -> the same
//       Assets/Animations/<p>.anim; AnimationClip; none
//   any other <p>.json, <p>.jsonc -> the same
//       Assets/Json/<p>; TextAsset; Json
//   fonts, videos, anything else  -> the same
//       Assets/<p>; Font, VideoClip or File; none
struct ManifestEntry {
    std::string kind;    // sprite, atlas, audio, copy
    std::string file;    // relative to the content output folder
    std::string source;  // the source it was built from
};

struct CatalogueEntry {
    std::string location, type, file;
    std::vector<std::string> labels;
    int width = 0, height = 0;  // sprites and atlas pages
    double seconds = 0;         // audio clips
};

class Catalogue {
public:
    // One "kind<TAB>file<TAB>source" per line.
    static bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& out, std::string* error);
    // Applies the rules above and checks the built file is there; `root` is the content output.
    static bool Describe(const ManifestEntry& in, const std::string& root, CatalogueEntry& out,
                         std::string* error);
    static bool Write(std::vector<CatalogueEntry> entries, const std::string& path, std::string* error);
    // Built files of the entry (an atlas has its page too), relative to the content output.
    static std::vector<std::string> FilesOf(const ManifestEntry& entry);
    // Removes what an earlier run built (listed in `record`) and this one no longer does, so a
    // deleted source does not live on in the build; then records this run's files.
    static void Prune(const std::string& root, const std::string& record,
                      const std::vector<std::string>& now);
};
