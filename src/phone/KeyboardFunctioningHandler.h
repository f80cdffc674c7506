#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class UIText;

// The toy keyboard. Its keys (the direct children of `keyParent`) learn what they type from
// their names: "Primary_A" types "A"; "Secondary_SPACE", "_ENTER", "_BKSP" and "_DEL" type a
// space, a line feed, a backspace and a delete; any other "Secondary_" key keeps its own value.
// What the keys type goes into `typedText`, a short line a toddler can fill and clear.
class KeyboardFunctioningHandler : public Component {
public:
    Ref<Transform> keyParent;
    Ref<UIText> typedText;
    AudioClipPtr keySound;
    int maxLength = 12;

    static constexpr const char* _primaryKey = "Primary_";
    static constexpr const char* _secondaryKey = "Secondary_";
    static constexpr const char* _spaceKey = "SPACE";
    static constexpr const char* _enterKey = "ENTER";
    static constexpr const char* _bkspKey = "BKSP";
    static constexpr const char* _delKey = "DEL";

    // What a key named `name` types; `configured` when the name says nothing of its own.
    static std::string ValueFor(const std::string& name, const std::string& configured);
    // The line after typing `value` into `line`.
    static std::string Typed(const std::string& line, const std::string& value, int maxLength);

    void Start() override;
    void Type(const std::string& value);

    static void Reflect(ClassBuilder<KeyboardFunctioningHandler>& t);
};
