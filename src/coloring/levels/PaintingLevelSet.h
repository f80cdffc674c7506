#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Template.h"

class Sprite;

enum class PaintingLevelName {
    Birds = 0,
    Cats = 1,
    MixAnimals = 2,
    Christmas = 3,
    Eggs = 4,
    vehicals = 5,
    Food = 6,
    Fruits = 7,
    Fish = 8,
};
ENUM_NAMES(PaintingLevelName, {"Birds", PaintingLevelName::Birds}, {"Cats", PaintingLevelName::Cats},
           {"MixAnimals", PaintingLevelName::MixAnimals}, {"Christmas", PaintingLevelName::Christmas},
           {"Eggs", PaintingLevelName::Eggs}, {"vehicals", PaintingLevelName::vehicals},
           {"Food", PaintingLevelName::Food}, {"Fruits", PaintingLevelName::Fruits},
           {"Fish", PaintingLevelName::Fish});

// One group of painting pictures as a menu shows it: its look, the folder of its picture
// templates, and the pictures' names (filled by LoadResources) and thumbnails.
struct PaintingLevelUIInfo {
    PaintingLevelName levelname = PaintingLevelName::Birds;
    std::shared_ptr<Sprite> leftSideBg;
    std::shared_ptr<Sprite> rightButtonBg;
    std::shared_ptr<Sprite> rightButtonImage;
    std::string Path;  // folder under content/ holding the group's picture templates
    TemplateRef animationTemplate;
    std::vector<std::string> levels;
    std::vector<std::shared_ptr<Sprite>> levelImage;
};

template <>
struct FieldCodec<PaintingLevelUIInfo> {
    static bool Read(const Json& j, PaintingLevelUIInfo& out, LoadContext& ctx);
};

// A configuration document listing groups of painting pictures:
//
//   { "PaintingLevelUI": [ { "levelname": "Fruits", "Path": "templates/coloring/painting/fruits",
//                            "rightButtonImage": "art/coloring/pictures/apple.png" } ] }
class PaintingLevelSet {
public:
    std::vector<PaintingLevelUIInfo> PaintingLevelUI;

    // Null after a log line naming the file and what is wrong in it.
    static std::optional<PaintingLevelSet> Load(const std::string& path);

    // Appends to each group's `levels` the names of the picture templates in its folder, in
    // file-name order; then lets go of templates nothing else holds.
    void LoadResources();
};
