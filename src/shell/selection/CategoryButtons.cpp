/*
 * Turns the catalogue's JSON text into button entries and puts them in grid order. Parse reads the
 * fields through Text, gathers the messages in one list and leaves through finish, which logs them
 * and hands them to the caller. The constructor of a static object registers the same Parse as a
 * content check, so the check and the screen judge the file by the same rules.
 */
#include "shell/selection/CategoryButtons.h"

#include <algorithm>

#include "platform/core/ContentValidation.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/Files.h"

namespace {
// The order must match ButtonData's members, because Parse fills that struct by position.
const char* const kFields[] = {"categoryName", "categoryType", "moreAppName", "icon", "tint"};

// The entry's text field, or empty; a field of another type is an error.
std::string Text(const Json& entry, const char* field, const std::string& source,
                 std::vector<std::string>& errors) {
    const Json* v = entry.Find(field);
    if (!v) return {};
    if (!v->IsString()) {
        errors.push_back(source + ":" + std::to_string(v->Line()) + ": field '" + field +
                         "': expected a string, found " + v->TypeName());
        return {};
    }
    return v->AsString();
}

struct CheckWithTheContent {
    CheckWithTheContent() {
        ContentValidation::Register("json/Category.json", [](const std::string& p) {
            std::vector<std::string> errors;
            auto text = Files::ReadText(Paths::Content(p));
            if (!text) return std::vector<std::string>{p + ": cannot be read"};
            CategoryButtons::Parse(*text, p, &errors);
            return errors;
        });
    }
} gCheckWithTheContent;
}  // namespace

std::optional<CategoryButtons> CategoryButtons::Parse(const std::string& text, const std::string& source,
                                                      std::vector<std::string>* errorsOut) {
    std::vector<std::string> errors;
    // Each return of Parse goes through here. The caller's list is replaced, not appended to, so
    // it ends up empty when there were no errors.
    auto finish = [&](std::optional<CategoryButtons> result) {
        for (const std::string& e : errors) LogSink::Error(e);
        if (errorsOut) *errorsOut = errors;
        return result;
    };
    std::string error;
    Json doc = Json::Parse(text, &error);
    if (!error.empty()) {
        errors.push_back(source + ": " + error);
        return finish(std::nullopt);
    }
    const Json* list = doc.IsObject() ? doc.Find("categoryButtons") : nullptr;
    if (!list || !list->IsArray()) {
        errors.push_back(source + ": expected an object with a \"categoryButtons\" array");
        return finish(std::nullopt);
    }
    CategoryButtons out;
    // A bad field costs that button only; the grid keeps every other one.
    for (const Json& entry : list->Items()) {
        std::string at = source + ":" + std::to_string(entry.Line());
        if (!entry.IsObject()) {  // not a list of buttons at all
            errors.push_back(at + ": a catalogue entry must be an object");
            return finish(std::nullopt);
        }
        // Tells this entry's errors from earlier ones: with 2 already listed, the entry is kept
        // only if the list still holds 2 at the end.
        size_t before = errors.size();
        ButtonData b{Text(entry, kFields[0], source, errors), Text(entry, kFields[1], source, errors),
                     Text(entry, kFields[2], source, errors), Text(entry, kFields[3], source, errors),
                     Text(entry, kFields[4], source, errors)};
        // A name that is not text comes back empty with its error already listed; the size test
        // avoids a second message about it.
        if (b.categoryName.empty() && errors.size() == before)
            errors.push_back(at + ": an entry needs a \"categoryName\"");
        if (!b.tint.empty()) {
            LoadContext ctx;
            Color c;
            if (!FieldCodec<Color>::Read(Json::String(b.tint), c, ctx))
                errors.push_back(at + ": field 'tint': \"" + b.tint +
                                 "\" is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        if (errors.size() == before) out.categoryButtons.push_back(std::move(b));
    }
    return finish(std::move(out));
}

void CategoryButtons::SortForGrid() {
    // The partition has to be stable to keep the catalogue's order within each group: Maze,
    // CrossPromotion_A, Cow becomes Maze, Cow, CrossPromotion_A.
    std::stable_partition(categoryButtons.begin(), categoryButtons.end(),
                          [](const ButtonData& e) { return !e.IsCrossPromotion(); });
}
