/*
 * Checks when a toggle reports a change and how a group keeps one toggle on. Toggles made by Make
 * append "name:on" or "name:off" to the shared fired list, and the tests compare that list after
 * taps and setter calls. The comparison covers order as well as content, so a test clears the list
 * before a step it wants to judge alone.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
struct ToggleFixture : UiFixture {
    Toggle* Make(const std::string& name, Rect r, bool on, ToggleGroup* group = nullptr) {
        SceneObject* o = ImageBox(canvas, name, r, false);
        auto* t = o->AddComponent<Toggle>();
        // The listener is added last, so the starting state and joining the group leave no entry
        // for this toggle.
        t->SetIsOnWithoutNotify(on);
        if (group) t->SetGroup(group);
        t->onValueChanged.AddListener([this, name](bool v) { fired.push_back(name + (v ? ":on" : ":off")); });
        return t;
    }
    std::vector<std::string> fired;
};

TEST(Toggle, RaisesOnlyOnARealChange) {
    ToggleFixture f;
    Toggle* t = f.Make("Music", {100, 100, 100, 100}, true);
    t->SetIsOn(true);
    EXPECT_TRUE(f.fired.empty());
    t->SetIsOn(false);
    t->SetIsOn(false);
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(f.fired, (std::vector<std::string>{"Music:off"}));
    f.fired.clear();
    // The silent set above left it on, so this tap on the box's centre turns it off and the next
    // turns it on.
    f.Tap({150, 150});
    EXPECT_FALSE(t->IsOn());
    f.Tap({150, 150});
    EXPECT_EQ(f.fired, (std::vector<std::string>{"Music:off", "Music:on"}));
    // Not interactable (here through a canvas group): taps change nothing.
    f.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    f.fired.clear();
    f.Tap({150, 150});
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(f.fired.empty());
}

TEST(Toggle, AGroupKeepsOneOnAndTellsOnlyTheTogglesThatChanged) {
    ToggleFixture f;
    SceneObject* g = SceneObject::Create("Group");
    auto* group = g->AddComponent<ToggleGroup>();
    Toggle* a = f.Make("A", {0, 0, 100, 100}, true, group);
    Toggle* b = f.Make("B", {200, 0, 100, 100}, false, group);
    Toggle* c = f.Make("C", {400, 0, 100, 100}, false, group);
    f.h.Step();
    // Drops whatever building the group raised.
    f.fired.clear();
    f.Tap({250, 50});
    EXPECT_EQ(f.fired, (std::vector<std::string>{"A:off", "B:on"}));
    // Tapping the one that is on: a group without switch-off keeps it on, and says nothing.
    f.fired.clear();
    f.Tap({250, 50});
    EXPECT_TRUE(b->IsOn());
    EXPECT_TRUE(f.fired.empty());
    group->allowSwitchOff = true;
    f.Tap({250, 50});
    EXPECT_EQ(f.fired, (std::vector<std::string>{"B:off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // No toggle is on at this point, so c comes on without another having to go off.
    c->SetIsOn(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{c}));
    EXPECT_FALSE(a->IsOn());
}
}  // namespace
