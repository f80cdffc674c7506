#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// One key of the toy keyboard: the character (or control character) it types. The keyboard
// names it from the key's object name; a press hands it to the keyboard.
class KeyFunction : public Component {
public:
    std::string defaultPerformance;

    void Init(const std::string& value) { defaultPerformance = value; }
    const std::string& GetDefaultAction() const { return defaultPerformance; }
    // Bound to the key's button.
    void Press();

    static void Reflect(ClassBuilder<KeyFunction>& t);
};
