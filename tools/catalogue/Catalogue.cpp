/*
 * Turns a build manifest into the JSON list of assets. Manifest lines become entries, each entry
 * is mapped by its kind and path to a location, type and labels, and the list is sorted, checked
 * for duplicate locations and written out. Nothing is kept between calls, so the caller carries
 * the vectors from step to step. Failures return false with a message in `error`, which must point
 * to a string. Pruning stands apart: it compares this run's files with the record of an earlier
 * run.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../synth/WavFile.h"
#include "platform/core/Json.h"

namespace fs = std::filesystem;

namespace {
bool StartsWith(const std::string& s, const std::string& p) {
    return s.compare(0, p.size(), p) == 0;
}
// The size test has to come first: the sizes are unsigned, so a suffix longer than `s` would wrap
// the start position and make compare throw.
bool EndsWith(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
// Drops only the last extension, and only from the file name: "maze/a.b.json" gives "maze/a.b",
// while "v1.2/readme" stays whole because a slash follows its dot.
std::string WithoutExtension(const std::string& s) {
    size_t dot = s.rfind('.');
    return dot == std::string::npos || s.find('/', dot) != std::string::npos ? s : s.substr(0, dot);
}

// Width and height from the IHDR chunk, which a valid PNG always has first.
bool PngSize(const std::string& path, int& w, int& h) {
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width starts at
    // 16, the height at 20, and 24 bytes are enough.
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        std::string(reinterpret_cast<char*>(head + 1), 3) != "PNG")
        return false;
    // PNG numbers are big-endian: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}
}  // namespace

// Appends to `out` without clearing it; entries read before a malformed line stay there when this
// returns false.
bool Catalogue::ReadManifest(const std::string& path, std::vector<ManifestEntry>& out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the manifest " + path;
        return false;
    }
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so the number in the message matches the file.
        ++lineNo;
        if (line.empty()) continue;
        // With no first tab, `b` is npos as well, so the one test below catches both missing tabs.
        // Any further tabs stay in the source field.
        size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos) {
            *error = path + ": line " + std::to_string(lineNo) + ": expected kind, file and source";
            return false;
        }
        out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return true;
}

// The kind picks the rule, and for "copy" the folder and extension do. `out` may be partly filled
// when this returns false.
bool Catalogue::Describe(const ManifestEntry& in, const std::string& root, CatalogueEntry& out,
                         std::string* error) {
    auto fail = [&](const std::string& why) {
        *error = in.source + ": " + why;
        return false;
    };
    out = CatalogueEntry{};
    out.file = in.file;
    std::string built = root + "/" + in.file;
    if (!fs::is_regular_file(built)) return fail("the built file " + built + " is missing");
    const std::string& f = in.file;

    if (in.kind == "sprite") {
        // The four characters dropped are "art/", so art/maze/bush.png becomes
        // Assets/Sprites/maze/bush.png. The assignment resets the size to 0, so the PNG must be
        // measured after it.
        out = {"Assets/Sprites/" + f.substr(4), "Sprite", f, {"Sprites"}};
        if (!PngSize(built, out.width, out.height)) return fail(built + " is not a PNG");
    } else if (in.kind == "atlas") {
        // The manifest names the atlas's JSON; the size comes from the page beside it, so
        // art/ui/icons.json is measured through art/ui/icons.png.
        out = {"Assets/SpriteAtlas/" + WithoutExtension(f.substr(4)) + ".spriteatlas",
               "SpriteAtlas",
               f,
               {"SpriteAtlas"}};
        if (!PngSize(root + "/" + WithoutExtension(f) + ".png", out.width, out.height))
            return fail("the atlas page " + WithoutExtension(f) + ".png is missing");
    } else if (in.kind == "audio") {
        out = {"Assets/Audios/" + f.substr(6), "AudioClip", f, {"Audios"}};
        if (EndsWith(in.source, ".sound.json")) {
            std::string parseError;
            Json recipe = Json::ParseFile(in.source, &parseError);
            if (const Json* loc = recipe.Find("location")) {
                if (!loc->IsString() || loc->AsString().empty() ||
                    loc->AsString().find_first_of("\t\r\n") != std::string::npos)
                    return fail("line " + std::to_string(loc->Line()) +
                                ": \"location\" must be a one-line text");
                // Replaces only the location; the type, label and file stay as set above.
                out.location = loc->AsString();
            }
        }
        WavFile wav;
        std::string wavError;
        if (EndsWith(f, ".wav")) {
            if (!WavFile::Load(built, wav, &wavError)) return fail(wavError);
            // The cast keeps the fraction: 66150 samples at a rate of 44100 give 1.5. Other
            // formats leave 0, and Write then omits the length.
            out.seconds = static_cast<double>(wav.samples.size()) / wav.sampleRate;
        }
    } else if (in.kind == "copy") {
        // The folder rules must stand before the general .json rule, which would otherwise take
        // templates, scenes and animations as TextAsset.
        if (StartsWith(f, "templates/") && EndsWith(f, ".json")) {
            out = {"Assets/GamePrefabs/" + WithoutExtension(f.substr(10)) + ".prefab",
                   "ObjectTemplate",
                   f,
                   {"GamePrefabs"}};
        } else if (StartsWith(f, "scenes/") && EndsWith(f, ".json")) {
            out = {"Assets/Scenes/" + WithoutExtension(f.substr(7)) + ".scene", "Scene", f, {}};
        } else if (StartsWith(f, "animations/") && EndsWith(f, ".json")) {
            out = {"Assets/Animations/" + WithoutExtension(f.substr(11)) + ".anim", "AnimationClip", f, {}};
        } else if (EndsWith(f, ".json") || EndsWith(f, ".jsonc")) {
            out = {"Assets/Json/" + f, "TextAsset", f, {"Json"}};
        } else if (StartsWith(f, "art/") && EndsWith(f, ".png")) {
            out = {"Assets/Sprites/" + f.substr(4), "Sprite", f, {"Sprites"}};
            if (!PngSize(built, out.width, out.height)) return fail("not a PNG");
        } else if (StartsWith(f, "audio/") && (EndsWith(f, ".wav") || EndsWith(f, ".ogg"))) {
            out = {"Assets/Audios/" + f.substr(6), "AudioClip", f, {"Audios"}};
        } else if (EndsWith(f, ".ttf") || EndsWith(f, ".otf")) {
            out = {"Assets/" + f, "Font", f, {}};
        } else if (EndsWith(f, ".mp4") || EndsWith(f, ".webm") || EndsWith(f, ".mkv")) {
            out = {"Assets/" + f, "VideoClip", f, {}};
        } else {
            out = {"Assets/" + f, "File", f, {}};
        }
    } else {
        return fail("unknown kind \"" + in.kind + "\"");
    }
    return true;
}

// Takes the entries by value because it sorts them. Sorting gives a stable output order and puts
// equal locations side by side, so comparing neighbours finds every duplicate.
bool Catalogue::Write(std::vector<CatalogueEntry> entries, const std::string& path, std::string* error) {
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.location < b.location; });
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].location == entries[i - 1].location) {
            *error = "two assets have the location " + entries[i].location + ": " + entries[i - 1].file +
                     " and " + entries[i].file;
            return false;
        }
    Json list = Json::Array();
    for (auto& e : entries) {
        Json labels = Json::Array();
        for (auto& l : e.labels) labels.Push(Json::String(l));
        Json item = Json::Object({{"location", Json::String(e.location)},
                                  {"type", Json::String(e.type)},
                                  {"labels", std::move(labels)},
                                  {"file", Json::String(e.file)}});
        if (e.width > 0) {
            item.Set("width", Json::Number(e.width));
            item.Set("height", Json::Number(e.height));
        }
        // Rounded to milliseconds: 1.23456 is written as 1.235.
        if (e.seconds > 0) item.Set("seconds", Json::Number(std::round(e.seconds * 1000) / 1000));
        list.Push(std::move(item));
    }
    Json doc = Json::Object({{"assets", std::move(list)}});
    std::string temp = path + ".part";
    // The unnamed stream closes at the end of this statement, so its text is flushed before the
    // rename moves the file over `path`.
    std::ofstream(temp) << doc.Dump(2) << "\n";
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) *error = "cannot write " + path + ": " + ec.message();
    return !ec;
}

// An atlas must list both files, or Prune would take its page for a leftover and delete it.
std::vector<std::string> Catalogue::FilesOf(const ManifestEntry& entry) {
    if (entry.kind == "atlas") return {entry.file, WithoutExtension(entry.file) + ".png"};
    return {entry.file};
}

// On a first run the record cannot be opened, the loop does nothing, and the record is created at
// the end.
void Catalogue::Prune(const std::string& root, const std::string& record,
                      const std::vector<std::string>& now) {
    std::ifstream in(record);
    for (std::string old; std::getline(in, old);) {
        // Absolute paths and those containing ".." are passed over, so the joined path does not
        // climb out of `root`.
        if (old.empty() || old.find("..") != std::string::npos || old.front() == '/') continue;
        if (std::find(now.begin(), now.end(), old) != now.end()) continue;
        std::error_code ec;
        // remove returns false when the file was already gone or could not be deleted, so the
        // message is printed only for a real removal.
        if (fs::remove(root + "/" + old, ec)) std::printf("removed %s (its source is gone)\n", old.c_str());
    }
    // The old record must be read to its end and closed before the same file is truncated below.
    in.close();
    std::ofstream out(record, std::ios::trunc);
    for (auto& f : now) out << f << "\n";
}
