#pragma once
#include <optional>
#include <string>
#include <vector>

// The catalogue behind the selection screen's buttons ("Category.json"): one entry per button,
// in button order.
//
//   { "categoryButtons": [
//       { "categoryName": "Maze", "icon": "art/animals/cow_face.png", "tint": "#FFD23F" },
//       { "categoryName": "CrossPromotion_Colouring", "categoryType": "https://...",
//         "moreAppName": "Colouring" } ] }
struct CategoryButtons {
    struct ButtonData {
        // An activity: its template's name ("/" + name + ".prefab"). A cross-promotion entry
        // has "CrossPromotion_" in it.
        std::string categoryName;
        std::string categoryType;  // cross-promotion: the store page to open
        std::string moreAppName;   // cross-promotion: the name analytics reports
        // The look of a button built for this entry: a sprite address and a "#RRGGBB" colour.
        std::string icon;
        std::string tint;
        bool IsCrossPromotion() const { return categoryName.find("CrossPromotion_") != std::string::npos; }
    };
    std::vector<ButtonData> categoryButtons;

    // The grid's order: every activity first, then the links to other apps, each group in the
    // catalogue's order, so that a child reaches the games before anything meant for grown-ups.
    void SortForGrid();

    // Fields are matched by name; unknown ones are ignored and missing ones stay empty. A bad
    // entry (a field that is not text, no name, a tint that is no colour) is left out with a log
    // line naming `source`, line and field. Nothing when the text is not such a document. Every
    // error also goes to `errors` when given (the content check).
    static std::optional<CategoryButtons> Parse(const std::string& text, const std::string& source,
                                                std::vector<std::string>* errors = nullptr);
};
