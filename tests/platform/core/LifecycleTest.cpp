#include <gtest/gtest.h>

#include "platform/core/ClassDB.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "support/Harness.h"

namespace {
std::vector<std::string> gEvents;

// Records every lifecycle step as "name:Step".
class Recorder : public Component {
public:
    std::string label = "r";
    bool destroySelfInAwake = false;
    void Awake() override {
        gEvents.push_back(label + ":Awake");
        if (destroySelfInAwake) Destroy(Owner());
    }
    void OnEnable() override { gEvents.push_back(label + ":OnEnable"); }
    void Start() override { gEvents.push_back(label + ":Start"); }
    void Update() override { gEvents.push_back(label + ":Update"); }
    void LateUpdate() override { gEvents.push_back(label + ":LateUpdate"); }
    void OnDisable() override { gEvents.push_back(label + ":OnDisable"); }
    void OnDestroy() override { gEvents.push_back(label + ":OnDestroy"); }
    static void Reflect(ClassBuilder<Recorder>& t) {
        t.Field("label", &Recorder::label).Field("destroySelfInAwake", &Recorder::destroySelfInAwake);
    }
};
REGISTER_COMPONENT(Recorder)

std::vector<std::string> Take() {
    auto e = gEvents;
    gEvents.clear();
    return e;
}
using V = std::vector<std::string>;
}  // namespace

TEST(Lifecycle, OrderOfStepsAcrossFramesAndDestroy) {
    Harness h;
    gEvents.clear();
    auto* o = SceneObject::Create("A");
    o->AddComponent<Recorder>()->label = "a";
    EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));  // label set after AddComponent returned
    h.Step();
    EXPECT_EQ(Take(), (V{"a:Start", "a:Update", "a:LateUpdate"}));
    Destroy(o);
    EXPECT_TRUE(Take().empty());  // deferred to the end of the frame
    Ref<SceneObject> ref(o);
    h.Step();
    EXPECT_EQ(Take(), (V{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}).size() == 4
                          ? (V{"a:OnDisable", "a:OnDestroy"})
                          : V{});
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, TemplateTreeIsBuiltBeforeAnyAwake) {
    Harness h;
    gEvents.clear();
    auto t = Template::FromText(R"({ "name": "P", "components": [ { "type": "Recorder", "label": "p" } ],
        "children": [ { "name": "C", "components": [ { "type": "Recorder", "label": "c" } ] } ] })",
                                "inline.json");
    ASSERT_TRUE(t);
    SceneObject* p = Instantiate(*t);
    ASSERT_TRUE(p);
    EXPECT_EQ(Take(), (V{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    EXPECT_TRUE(h.Errors().empty());
}

TEST(Lifecycle, SelfDestroyInAwakeStopsTheRestOfTheTree) {
    Harness h;
    gEvents.clear();
    auto t = Template::FromText(R"({ "name": "P", "components": [
        { "type": "Recorder", "label": "first", "destroySelfInAwake": true },
        { "type": "Recorder", "label": "second" } ],
        "children": [ { "name": "C", "components": [ { "type": "Recorder", "label": "child" } ] } ] })",
                                "inline.json");
    EXPECT_EQ(Instantiate(*t), nullptr);
    h.Step();
    EXPECT_EQ(Take(), (V{"first:Awake", "first:OnDestroy"}));
}
