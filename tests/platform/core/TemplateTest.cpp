/*
 * Checks how JSON documents become object trees and how live trees are copied. Wired is a
 * component with one field of each kind under test, registered by name so that documents can refer
 * to it; kWired fills those fields. Template::FromText parses the text, Validate lists problems
 * without building, and Instantiate builds the tree and reports the same problems in the log. A
 * syntax error yields no template at all, while a wrong field or type leaves the rest usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ClassDB.h"
#include "platform/core/Event.h"
#include "platform/core/Paths.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "support/Harness.h"
#include "support/Recorder.h"

namespace {
enum class Mood { Happy, Sad };
}
ENUM_NAMES(Mood, {"Happy", Mood::Happy}, {"Sad", Mood::Sad})

namespace {
// Reflect ties each JSON key to a member. A key that is not listed there is reported as an unknown
// field.
class Wired : public Component {
public:
    Ref<Recorder> target;
    Ref<SceneObject> other;
    std::vector<Ref<Transform>> points;
    Event<> onFire;
    float speed = 0;
    Mood mood = Mood::Happy;
    Color tint;
    static void Reflect(ClassBuilder<Wired>& t) {
        t.Field("target", &Wired::target)
            .Field("other", &Wired::other)
            .Field("points", &Wired::points)
            .Field("onFire", &Wired::onFire)
            .Field("speed", &Wired::speed)
            .Field("mood", &Wired::mood)
            .Field("tint", &Wired::tint);
    }
};
// Exists for its initializer, which registers the type before the tests run; the value itself is
// not read.
[[maybe_unused]] const bool kWiredType = ClassDB::Define<Wired>("Wired");

// Uses both spellings of a reference, an object with "ref" and a bare path. Paths start at the
// document's root object. The event entries likewise name a method with its component type and
// without it.
const char* kWired = R"({
  "name": "Root",
  "components": [ { "type": "Wired", "target": { "ref": "A" }, "other": "A/B", "speed": 2.5,
                    "mood": "Sad", "tint": "#FF5A5F", "points": ["A", "A/B"],
                    "onFire": [ { "target": "A", "method": "Recorder.HitFloat", "arg": 0.5 },
                                { "target": "A", "method": "Hit" } ] } ],
  "children": [ { "name": "A", "components": [ { "type": "Recorder" } ],
                  "children": [ { "name": "B" } ] } ]
})";
}  // namespace

TEST(Template, ReferencesPointIntoEachNewInstance) {
    Harness h;
    auto t = Template::FromText(kWired, "wired.json");
    SceneObject* first = Instantiate(*t);
    SceneObject* second = Instantiate(*t);
    ASSERT_TRUE(first && second);
    auto* w1 = first->GetComponent<Wired>();
    auto* w2 = second->GetComponent<Wired>();
    // Both instances come from one template, so each reference must resolve within its own tree. A
    // lookup cached in the template would make the second instance point into the first.
    EXPECT_EQ(w1->target.Get(), first->FindPath("A")->GetComponent<Recorder>());
    EXPECT_EQ(w2->target.Get(), second->FindPath("A")->GetComponent<Recorder>());
    EXPECT_EQ(w2->other.Get(), second->FindPath("A/B"));
    ASSERT_EQ(w2->points.size(), 2u);
    EXPECT_EQ(w2->points[1].Get(), second->FindPath("A/B")->GetTransform());
    EXPECT_FLOAT_EQ(w1->speed, 2.5f);
    EXPECT_EQ(w1->mood, Mood::Sad);
    EXPECT_EQ(w1->tint, Color::Hex(0xFF5A5F));
    w2->onFire.Invoke();
    // Two entries are bound to the event and each counts as a hit; the one with an argument also
    // leaves 0.5 in lastFloat.
    EXPECT_EQ(w2->target->hits, 2);
    EXPECT_FLOAT_EQ(w2->target->lastFloat, 0.5f);
    // Raising the second instance's event must not reach the first one's Recorder.
    EXPECT_EQ(w1->target->hits, 0);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(Template, CopyOfALiveTreeRemapsItsReferences) {
    Harness h;
    auto t = Template::FromText(kWired, "wired.json");
    SceneObject* original = Instantiate(*t);
    original->GetComponent<Wired>()->speed = 7;  // the live value is copied, not the document's
    int codeCalls = 0;
    original->GetComponent<Wired>()->onFire.AddListener([&] { ++codeCalls; });
    SceneObject* copy = Instantiate(original);
    auto* w = copy->GetComponent<Wired>();
    EXPECT_FLOAT_EQ(w->speed, 7);
    // A plain member copy would still point at the original's Recorder; the copy has to find the
    // matching object in its own tree.
    EXPECT_EQ(w->target.Get(), copy->FindPath("A")->GetComponent<Recorder>());
    w->onFire.Invoke();
    EXPECT_EQ(w->target->hits, 2);
    EXPECT_EQ(codeCalls, 0);  // listeners added in code stay with the original
    EXPECT_EQ(original->FindPath("A")->GetComponent<Recorder>()->hits, 0);
}

TEST(Template, ErrorsNameFileLineObjectAndFieldAndKeepWhatCouldBeBuilt) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    const Case cases[] = {
        {"{ \"name\": \"R\",\n \"components\": [ { \"type\": \"Nope\" } ] }",
         "bad.json:2: object 'R': unknown component type \"Nope\""},
        {"{ \"name\": \"R\", \"components\": [\n { \"type\": \"Wired\",\n \"speed\": \"fast\" } ] }",
         "bad.json:3: component Wired on 'R': field 'speed': expected a number, found a string"},
        {"{ \"name\": \"R\", \"components\": [ { \"type\": \"Wired\",\n \"target\": \"Missing\" } ] }",
         "bad.json:2: component Wired on 'R': field 'target': no object at path 'Missing'"},
        {"{ \"name\": \"R\", \"components\": [ { \"type\": \"Wired\",\n \"target\": \".\" } ] }",
         "bad.json:2: component Wired on 'R': field 'target': '.' has no component of the type this field "
         "needs"},
        {"{ \"name\": \"R\", \"components\": [ { \"type\": \"Wired\",\n \"spede\": 1 } ] }",
         "bad.json:2: component Wired on 'R': field 'spede': no such field on Wired"},
        {"{ \"name\": \"R\",\n \"colour\": 3 }",
         "bad.json:2: object 'R': field 'colour': unknown object member"},
        {"{ \"name\": \"R\", \"components\": [ { \"type\": \"Wired\", \"mood\":\n \"Grumpy\" } ] }",
         "bad.json:2: component Wired on 'R': field 'mood': unknown value \"Grumpy\""},
        {"{ \"name\": \"R\", \"children\": [\n { \"template\": \"templates/none.json\" } ] }",
         "bad.json:2: object 'R': missing template \"templates/none.json\""},
    };
    for (const Case& c : cases) {
        Harness h;
        auto t = Template::FromText(c.doc, "bad.json");
        // Faults in content do not stop parsing, so a template is expected for every row here.
        ASSERT_TRUE(t) << c.doc;
        auto errors = t->Validate();
        ASSERT_FALSE(errors.empty()) << c.doc;
        // Only the first error is compared, and as a substring, so text around the expected part
        // may vary.
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        SceneObject* o = Instantiate(*t);  // still builds, and says the same in the log
        EXPECT_TRUE(o);
        EXPECT_TRUE(h.Logged(c.expected));
    }
}

TEST(Template, ParseErrorsNameTheLine) {
    Harness h;
    // The doubled comma stands on the third line of the text. Being a syntax error, it gives a
    // null template instead of a partly usable one.
    EXPECT_EQ(Template::FromText("{\n \"name\": \"R\",\n \"x\": [1, 2,, 3]\n}", "broken.json"), nullptr);
    EXPECT_TRUE(h.Logged("broken.json: line 3:"));
    EXPECT_EQ(Template::Load("templates/does-not-exist.json"), nullptr);
    EXPECT_TRUE(h.Logged("templates/does-not-exist.json: no such file"));
}

TEST(Template, NestedTemplatesOverrideTheirRootAndComponents) {
    Harness h;
    std::string dir = h.DataDir();
    // Nested template paths are looked up under the content folder, so it must point at the test's
    // data before the outer document is used.
    Paths::SetContentDir(dir);
    std::filesystem::create_directories(dir + "/templates");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything loads it.
    std::ofstream(dir + "/templates/Leaf.json") << R"({ "name": "Leaf", "position": [1, 2],
        "components": [ { "type": "Recorder", "label": "leaf" } ],
        "children": [ { "name": "Tip", "components": [ { "type": "Wired", "other": "." } ] } ] })";
    auto t = Template::FromText(R"({ "name": "Tree", "children": [
        { "template": "templates/Leaf.json", "name": "Left", "scale": 2,
          "components": [ { "type": "Recorder", "label": "left" } ] } ] })",
                                "tree.json");
    SceneObject* tree = Instantiate(*t);
    SceneObject* left = tree->FindChild("Left");
    ASSERT_TRUE(left);
    // A component entry of a type the nested root already has changes that component instead of
    // adding a second one.
    EXPECT_EQ(left->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(left->GetComponent<Recorder>()->label, "left");
    // The outer document gives no position, so the leaf's (1,2) remains, with z as 0. Its single
    // number for scale applies to all three axes.
    EXPECT_EQ(left->GetTransform()->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(left->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    // The nested template's own "." is its root, not the outer document's.
    EXPECT_EQ(left->FindPath("Tip")->GetComponent<Wired>()->other.Get(), left);
    EXPECT_TRUE(h.Errors().empty());
}
