/*
 * Checks the on-screen keyboard's naming and editing rules and the clock's minute updates. The
 * static helpers are tested on tables of inputs, while the component tests assemble their objects
 * inactive and then activate them, so that start-up sees a finished hierarchy. The clock reads a
 * replaced time source driven by game time, which makes its result independent of the machine's
 * clock.
 */
#include <gtest/gtest.h>

#include "phone/CurrentTimeScript.h"
#include "phone/KeyFunction.h"
#include "phone/KeyboardFunctioningHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "support/Harness.h"

// What follows the last underscore decides: a single character types itself, even over a
// configured value ("Primary_7" with "x" gives "7"), and SPACE, ENTER, BKSP and DEL give their
// control characters or a blank. Other names fall back to the configured value.
TEST(Keyboard, KeysTypeWhatTheirNamesSay) {
    struct Row {
        const char* name;
        const char* configured;
        const char* types;
    };
    for (const Row& r :
         {Row{"Primary_A", "", "A"}, Row{"Primary_Primary_B", "", "B"}, Row{"Primary_7", "x", "7"},
          Row{"Secondary_SPACE", "", " "}, Row{"Secondary_ENTER", "", "\n"}, Row{"Secondary_BKSP", "", "\b"},
          Row{"Secondary_DEL", "", "\x7f"}, Row{"Secondary_FOO", "?", "?"}, Row{"Key", "k", "k"}})
        EXPECT_EQ(KeyboardFunctioningHandler::ValueFor(r.name, r.configured), r.types) << r.name;
}

// The keys are named on the keyboard's first frame from the children of its key parent.
TEST(Keyboard, NamesItsKeysOnItsFirstFrame) {
    Harness h;
    SceneObject* keyboard = SceneObject::Create("Keyboard");
    keyboard->SetActive(false);
    auto* handler = keyboard->AddComponent<KeyboardFunctioningHandler>();
    handler->keyParent = keyboard->GetTransform();
    for (const char* name : {"Primary_Q", "Secondary_SPACE", "Secondary_HOME"}) {
        auto* key = SceneObject::Create(name, keyboard->GetTransform())->AddComponent<KeyFunction>();
        // The configured action survives only where the name says nothing known: HOME keeps
        // "home", while the other two are overwritten.
        key->Init("home");
    }
    keyboard->SetActive(true);
    h.Step();
    std::vector<std::string> values;
    for (int i = 0; i < 3; ++i)
        values.push_back(keyboard->Child(i)->GetComponent<KeyFunction>()->GetDefaultAction());
    EXPECT_EQ(values, (std::vector<std::string>{"Q", " ", "home"}));
}

// With a limit of 4, "ABCD" plus "E" drops the full line and leaves "E". Enter empties the line,
// and delete removes the last character just as backspace does.
TEST(Keyboard, TheTypedLineEditsAndStartsAgainWhenFull) {
    struct Row {
        const char* line;
        const char* key;
        const char* after;
    };
    for (const Row& r : {Row{"HI", "A", "HIA"}, Row{"HI", "\b", "H"}, Row{"", "\b", ""},
                         Row{"HI", "\x7f", "H"}, Row{"HI", "\n", ""}, Row{"ABCD", "E", "E"}})
        EXPECT_EQ(KeyboardFunctioningHandler::Typed(r.line, r.key, 4), r.after) << r.line << " + " << r.key;
}

// The clock shows the time it was made at and moves on 60 s later, not at the turn of the minute.
TEST(Clock, ShowsLocalTimeAndUpdatesEveryMinuteFromItsStart) {
    Harness h;
    std::tm now{};
    now.tm_hour = 10, now.tm_min = 59, now.tm_sec = 30;
    float madeAt = 0;
    CurrentTimeScript::localTime = [&] {
        std::tm t = now;
        // The start, 10:59:30, as seconds of the day plus the whole seconds of game time since
        // madeAt; the cast drops fractions, so 59.5 s later reads 11:00:29.
        int seconds = 10 * 3600 + 59 * 60 + 30 + static_cast<int>(Time::Now() - madeAt);
        t.tm_hour = seconds / 3600 % 24, t.tm_min = seconds / 60 % 60, t.tm_sec = seconds % 60;
        return t;
    };
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Clock");
    o->SetActive(false);
    auto* label = o->AddComponent<UIText>();
    o->AddComponent<CurrentTimeScript>();
    // Set just before activation, because the label is already expected to show the time right
    // after it, without a frame in between.
    madeAt = Time::Now();
    o->SetActive(true);
    EXPECT_EQ(label->GetText(), "10:59");
    h.Advance(59.5f);  // 11:00:29
    EXPECT_EQ(label->GetText(), "10:59");
    h.Advance(1);  // 11:00:30
    EXPECT_EQ(label->GetText(), "11:00");
    EXPECT_EQ(CurrentTimeScript::Format(std::tm{.tm_sec = 0, .tm_min = 5, .tm_hour = 7}), "07:05");
}
