/*
 * Turns key names into characters and presses into a line of text. `Start` gives each key its
 * value once; from then on a press travels from `KeyFunction::Press` up to the enclosing keyboard,
 * whose `Type` plays the sound and replaces the shown text with the result of `Typed`. `ValueFor`
 * and `Typed` work on their arguments alone, and the text lives only in the `UIText`.
 */
#include "phone/KeyboardFunctioningHandler.h"

#include "phone/KeyFunction.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIText.h"
#include "shell/ShellServices.h"

namespace {
std::string RemoveAll(std::string text, const std::string& what) {
    // Each search starts again at the front until nothing matches, so `what` must not be empty: an
    // empty string is found forever.
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
    return text;
}
}  // namespace

void KeyFunction::Reflect(ClassBuilder<KeyFunction>& t) {
    t.Field("defaultPerformance", &KeyFunction::defaultPerformance).Method("Press", &KeyFunction::Press);
}

void KeyFunction::Press() {
    if (auto* keyboard = Owner()->GetComponentInParent<KeyboardFunctioningHandler>())
        keyboard->Type(defaultPerformance);
}

void KeyboardFunctioningHandler::Reflect(ClassBuilder<KeyboardFunctioningHandler>& t) {
    t.Field("keyParent", &KeyboardFunctioningHandler::keyParent)
        .Field("typedText", &KeyboardFunctioningHandler::typedText)
        .Field("keySound", &KeyboardFunctioningHandler::keySound)
        .Field("maxLength", &KeyboardFunctioningHandler::maxLength);
}

std::string KeyboardFunctioningHandler::ValueFor(const std::string& name, const std::string& configured) {
    std::string value = configured;
    if (name.find(_primaryKey) != std::string::npos) value = RemoveAll(name, _primaryKey);
    // The prefix counts anywhere in the name. "Secondary_SPACE" leaves "SPACE" and gives a space;
    // an unlisted rest such as "Secondary_X" falls through with `configured` intact.
    if (name.find(_secondaryKey) != std::string::npos) {
        std::string rest = RemoveAll(name, _secondaryKey);
        if (rest == _spaceKey)
            value = " ";
        else if (rest == _enterKey)
            value = "\n";
        else if (rest == _bkspKey)
            value = "\b";
        else if (rest == _delKey)
            value = "\x7f";
    }
    return value;
}

std::string KeyboardFunctioningHandler::Typed(const std::string& line, const std::string& value,
                                              int maxLength) {
    // Backspace and delete both drop the last byte. The empty check comes first because `size() -
    // 1` would wrap around on an empty line.
    if (value == "\b" || value == "\x7f") return line.empty() ? line : line.substr(0, line.size() - 1);
    if (value == "\n") return "";
    // A full line starts again, so mashing the keys never stops answering.
    std::string next = static_cast<int>(line.size() + value.size()) > maxLength ? "" : line;
    // With a limit of 12, an 11-character line plus "A" is kept at 12, while a 12-character line
    // would reach 13 and becomes just "A".
    return next + value;
}

void KeyboardFunctioningHandler::Start() {
    Transform* parent = keyParent.Get();
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        SceneObject* key = parent->GetChild(i)->Owner();
        // The key's present value is passed as the fallback, so a key whose name decides nothing
        // keeps what it was configured with.
        if (auto* f = key->GetComponent<KeyFunction>()) f->Init(ValueFor(key->Name(), f->GetDefaultAction()));
    }
}

void KeyboardFunctioningHandler::Type(const std::string& value) {
    if (keySound) ShellServices::PlaySound(keySound);
    UIText* line = typedText.Get();
    if (!line) return;
    line->SetText(Typed(line->GetText(), value, maxLength));
    Tween::PunchScale(line->GetTransform(), {0.08f, 0.08f, 0}, 0.2f);
}
