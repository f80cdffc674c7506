/*
 * Checks that values in template JSON are held to the range or type of the field or method they
 * are meant for. Ranged and Caller are registered with ClassDB, so templates built from text can
 * name them and their fields. Validate reports problems without an object being made, while
 * Instantiate shows what a live component ends up with.
 */
#include <gtest/gtest.h>

#include "platform/core/ClassDB.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"
#include "support/Harness.h"

namespace {
enum class Door { Front, Back };
}
// This table ties the names used in JSON to the values. The namespace is closed around it so that
// the macro expands at file scope, and an unknown name is answered with the list "Front, Back".
ENUM_NAMES(Door, {"Front", Door::Front}, {"Back", Door::Back})

namespace {
class Caller : public Component {
public:
    Event<> onTap;
    // Starts at Front, so finding Back later proves that Open was called.
    Door opened = Door::Front;
    void Open(Door d) { opened = d; }
    static void Reflect(ClassBuilder<Caller>& t) {
        t.Field("onTap", &Caller::onTap).Method("Open", &Caller::Open);
    }
};
// The initialiser registers the type before the tests run; the constant itself is not read.
[[maybe_unused]] const bool kCallerType = ClassDB::Define<Caller>("Caller");

// One field of each kind: those left at their default range and those given one.
class Ranged : public Component {
public:
    int plainInt = 0;
    float plainFloat = 0;
    unsigned flags = 0;
    int stars = 0;
    float seconds = 0;
    Vector2 where;
    Color tint;
    std::vector<int> counts;
    static void Reflect(ClassBuilder<Ranged>& t) {
        // Count and Seconds apply to the field named just before them: stars takes 0 to 100 and
        // seconds 0 to 60. The others keep their type's default: -100000 to 100000 for int, 0 to
        // 100000 for unsigned, a million either way for float and vector parts, and 0 to 1 for
        // colour parts.
        t.Field("plainInt", &Ranged::plainInt)
            .Field("plainFloat", &Ranged::plainFloat)
            .Field("flags", &Ranged::flags)
            .Field("stars", &Ranged::stars)
            .Count(100)
            .Field("seconds", &Ranged::seconds)
            .Seconds(60)
            .Field("where", &Ranged::where)
            .Field("tint", &Ranged::tint)
            .Field("counts", &Ranged::counts);
    }
};
[[maybe_unused]] const bool kRangedType = ClassDB::Define<Ranged>("Ranged");
}  // namespace

TEST(FieldRange, NumbersOutsideTheirFieldsRangeAreRefusedWithFileLineAndField) {
    struct Row {
        const char* fields;
        const char* error;  // empty: accepted
    };
    // Limits are inclusive: the first row is accepted with plainInt at -100000 and stars at 100.
    // Vectors, colours and lists are checked element by element, so one bad entry such as the 3e9
    // in counts is enough to refuse the field.
    const Row rows[] = {
        {R"("plainInt": -100000, "plainFloat": 999999.5, "flags": 3, "stars": 100, "seconds": 0.25,
            "where": [-500, 1e5], "tint": [1, 0.5, 0, 1], "counts": [0, 7])",
         ""},
        {R"("tint": "#FFD23F80")", ""},
        {R"("stars": 2000000000)",
         "r.json:1: component Ranged on 'R': field 'stars': 2000000000 is outside 0 to 100"},
        {R"("stars": -1)", "field 'stars': -1 is outside 0 to 100"},
        {R"("plainInt": 2000000000)", "field 'plainInt': 2000000000 is outside -100000 to 100000"},
        {R"("plainInt": 1.5)", "field 'plainInt': expected a whole number, found 1.5"},
        {R"("flags": -1)", "field 'flags': -1 is outside 0 to 100000"},
        {R"("plainFloat": 1e308)", "field 'plainFloat': 1e+308 is outside -1000000 to 1000000"},
        {R"("seconds": 86400)", "field 'seconds': 86400 is outside 0 to 60"},
        {R"("where": [0, -3e7])", "field 'where': -30000000 is outside -1000000 to 1000000"},
        {R"("tint": [1, 1, 1e9])", "field 'tint': 1000000000 is outside 0 to 1"},
        {R"("tint": "#FFFFFFFFFFFF")", "field 'tint': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"("counts": [1, 2, 3e9])", "field 'counts': 3000000000 is outside -100000 to 100000"},
        {R"("stars": "many")", "field 'stars': expected a number, found a string"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fields);
        Harness h;
        // The row's members are spliced in after the type. A refused row is a single line of text,
        // which is why its error can be expected at r.json:1.
        auto t = Template::FromText(
            std::string(R"({ "name": "R", "components": [ { "type": "Ranged", )") + r.fields + " } ] }",
            "r.json");
        // A value out of range does not stop the text from becoming a template; it is Validate
        // that reports it.
        ASSERT_TRUE(t);
        auto errors = t->Validate();
        if (!*r.error) {
            // The message is evaluated only when the check fails, so errors[0] is not touched on
            // an empty list.
            EXPECT_TRUE(errors.empty()) << errors[0];
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(r.error), std::string::npos) << errors[0];
    }
}

TEST(FieldRange, AnOutOfRangeValueLeavesTheFieldAsItWas) {
    Harness h;
    auto t = Template::FromText(
        R"({ "name": "R", "components": [ { "type": "Ranged", "stars": 2000000000, "seconds": 3 } ] })",
        "r.json");
    ASSERT_TRUE(t);
    // Instantiating goes ahead despite the bad number: stars keeps its initial 0, the refusal is
    // logged, and seconds, which comes after it, is still set to 3.
    SceneObject* o = Instantiate(*t);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetComponent<Ranged>()->stars, 0);
    EXPECT_EQ(o->GetComponent<Ranged>()->seconds, 3.f);
    EXPECT_TRUE(h.Logged("field 'stars': 2000000000 is outside 0 to 100"));
}

TEST(FieldRange, ListenersAreCheckedAgainstTheMethodTheyCall) {
    struct Row {
        const char* listener;
        const char* error;  // empty: accepted
    };
    // An enumeration argument must be one of the known names, and a numeric one must lie within
    // the default float range. These listeners give no target, which the last message shows as
    // '.'.
    const Row rows[] = {
        {R"({ "method": "Caller.Open", "arg": "Back" })", ""},
        {R"({ "method": "Caller.Open", "arg": "Bakc" })",
         "listener: unknown name \"Bakc\" for Caller.Open (Front, Back)"},
        {R"({ "method": "Caller.Open", "arg": 1e95 })",
         "listener argument 1e+95 is outside -1000000 to 1000000"},
        {R"({ "method": "Caller.Shut" })", "listener: no method 'Caller.Shut' on '.'"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.listener);
        Harness h;
        auto t = Template::FromText(
            std::string(R"({ "name": "C", "components": [ { "type": "Caller", "onTap": [ )") + r.listener +
                " ] } ] }",
            "c.json");
        ASSERT_TRUE(t);
        auto errors = t->Validate();
        if (*r.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(r.error), std::string::npos) << errors[0];
            continue;
        }
        EXPECT_TRUE(errors.empty()) << errors[0];
        SceneObject* o = Instantiate(*t);
        // Invoke runs the listener read from the JSON, so this covers the whole path from the text
        // "Back" to Open(Door::Back).
        o->GetComponent<Caller>()->onTap.Invoke();
        EXPECT_EQ(o->GetComponent<Caller>()->opened, Door::Back) << "an enumeration argument given by name";
    }
}
