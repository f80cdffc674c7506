#include "shell/selection/CategoryButtons.h"

#include <algorithm>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace {
std::string Text(const Json& entry, const char* field) {
    const Json* v = entry.Find(field);
    return v && v->IsString() ? v->AsString() : std::string();
}
}  // namespace

std::optional<CategoryButtons> CategoryButtons::Parse(const std::string& text, const std::string& source) {
    std::string error;
    Json doc = Json::Parse(text, &error);
    if (!error.empty()) {
        LogSink::Error(source + ": " + error);
        return std::nullopt;
    }
    const Json* list = doc.IsObject() ? doc.Find("categoryButtons") : nullptr;
    if (!list || !list->IsArray()) {
        LogSink::Error(source + ": expected an object with a \"categoryButtons\" array");
        return std::nullopt;
    }
    CategoryButtons out;
    for (const Json& entry : list->Items()) {
        if (!entry.IsObject()) {
            LogSink::Error(source + ":" + std::to_string(entry.Line()) +
                           ": a catalogue entry must be an object");
            return std::nullopt;
        }
        out.categoryButtons.push_back({Text(entry, "categoryName"), Text(entry, "categoryType"),
                                       Text(entry, "moreAppName"), Text(entry, "icon"), Text(entry, "tint")});
    }
    return out;
}

void CategoryButtons::SortForGrid() {
    std::stable_partition(categoryButtons.begin(), categoryButtons.end(),
                          [](const ButtonData& e) { return !e.IsCrossPromotion(); });
}
