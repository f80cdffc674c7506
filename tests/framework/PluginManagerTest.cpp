/*
 * Checks the facade from start-up onwards: its one-time configuration, its survival of a second
 * copy, the back key and the default texts. The log helper and the two singleton base classes
 * follow. Tests that need the facade boot scene 0 first, since its instance comes with that scene.
 * Keys are queued and take effect on the next step, and static settings outlive a harness, so a
 * test that changes one puts it back.
 */
#include <gtest/gtest.h>

#include "framework/CommonCanvasHandler.h"
#include "framework/GameConstants.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/Log.h"
#include "framework/PersistentSingletonComponent.h"
#include "framework/PluginManager.h"
#include "framework/SingletonComponent.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "support/Harness.h"

namespace {
// All five lines belong to one log entry and are looked for as a single text, so a changed word or
// order brings the count to 0.
const char* kLogLines =
    "Plugin Manager: App configuration\nBackground thread priority: HIGH\nTarget frame rate: MAX\n"
    "Multitouch enabled: FALSE\nSleep mode: NEVER SLEEP";

// Two empty types, so that the base classes are tried on their own. Each type has its own
// Instance, apart from the framework's singletons.
class Service : public SingletonComponent<Service> {};
class Lonely : public PersistentSingletonComponent<Lonely> {};
}  // namespace

TEST(PluginManager, StartUpSceneConfiguresTheAppAndLogsOnce) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    h.Step();
    ASSERT_TRUE(PluginManager::Instance());
    EXPECT_EQ(h.CountLogged(kLogLines), 1);
    EXPECT_EQ(Time::TargetFrameRate(), 300);
    EXPECT_FALSE(Input::MultiTouchEnabled());
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    // Living in the persistent scene is what keeps the facade's object alive when another scene is
    // loaded.
    EXPECT_EQ(PluginManager::Instance()->Owner()->GetScene(), SceneManager::PersistentScene());
}

TEST(PluginManager, ASecondFacadeDestroysItsOwnObjectAndTheFirstKeepsItsState) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    h.Step();
    PluginManager* first = PluginManager::Instance();
    LoadingSceneHandler* overlay = LoadingSceneHandler::Instance();
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    ASSERT_TRUE(first && overlay && canvas);
    int calls = 0;
    // Registered before the copy arrives. The Escape press at the end must still reach this
    // action, which shows that the first facade kept its state and still handles input.
    first->SetBackButtonAction([&] { ++calls; });
    // A developer scene that carries the whole framework object again, loaded into the running app.
    SceneManager::RegisterBuilder(
        90, "Dev", [] { Instantiate(*Template::Load("templates/framework/PluginManager.json")); });
    SceneManager::LoadScene(90);
    h.Step();
    // The copy brings an overlay and a canvas of its own, so those two instances are compared as
    // well as the facade's.
    EXPECT_EQ(PluginManager::Instance(), first);
    EXPECT_EQ(LoadingSceneHandler::Instance(), overlay);
    EXPECT_EQ(CommonCanvasHandler::Instance(), canvas);
    EXPECT_EQ(SceneManager::ActiveScene()->FindRoot("PluginManager"), nullptr);
    EXPECT_EQ(h.CountLogged("App configuration"), 1);
    Input::QueueKey(KeyCode::Escape, true);
    h.Step();
    EXPECT_EQ(calls, 1);
}

TEST(PluginManager, BackKeyCallsTheActionOncePerPressHoweverLongItIsHeld) {
    struct Case {
        bool hasBackKey;
        bool registered;
        bool removed;
        int heldSteps;
        int expected;
    };
    // A key held for five frames gives one call, the same as a key held for one. No registered
    // action, a platform without a back key, or an action taken away again gives none.
    for (const Case& c :
         {Case{true, true, false, 5, 1}, Case{true, true, false, 1, 1}, Case{true, false, false, 5, 0},
          Case{false, true, false, 5, 0}, Case{true, true, true, 5, 0}}) {
        Harness h(0.02f);  // one physics step per frame
        h.DataDir();
        h.Boot(0);
        h.Step();
        PluginManager::platformHasBackKey = c.hasBackKey;
        int calls = 0, replaced = 0;
        if (c.registered) {
            // The second action replaces the first, so this one must never be called.
            PluginManager::Instance()->SetBackButtonAction([&] { ++replaced; });
            PluginManager::Instance()->SetBackButtonAction([&] { ++calls; });
        }
        if (c.removed) PluginManager::Instance()->RemoveBackButtonAction();
        Input::QueueKey(KeyCode::Escape, true);
        h.Step(c.heldSteps);
        Input::QueueKey(KeyCode::Escape, false);
        // Steps on after the release, because letting go of the key must not count as another
        // press.
        h.Step(3);
        // A static flag, so it is switched back on for the next turn and for later tests.
        PluginManager::platformHasBackKey = true;
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(replaced, 0);
    }
}

TEST(PluginManager, LocalizedTextIsTheDefault) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    // Each key gives back the default passed with it, the empty key included. Booting is enough
    // here, as the instance exists before the first step.
    for (const char* key : {"", "title", "x.y"})
        EXPECT_EQ(PluginManager::Instance()->GetLocalizedText(key, "Hello"), "Hello");
}

TEST(Log, PrintsOnlyWithALiveFacadeAndShowLogOnButErrorsAlways) {
    Harness h;
    h.DataDir();
    Log::Print("before the facade");  // no facade yet: nothing, and no crash
    Log::PrintError("error before the facade");
    h.Boot(0);
    Log::Print("one");
    // Printing was on until now, as "one" shows. Switching it off silences Print, while PrintError
    // depends on neither this flag nor a living facade.
    PluginManager::Instance()->showLog = false;
    Log::Print("three");
    Log::PrintError("No label found");
    EXPECT_FALSE(h.Logged("Plugin Manager: before the facade"));
    EXPECT_TRUE(h.Logged("Plugin Manager: one"));
    EXPECT_FALSE(h.Logged("three"));
    EXPECT_TRUE(h.Logged("Plugin Manager: error before the facade"));
    // Goes through the whole log, start-up entries included, so an unexpected error or warning
    // from booting fails here too.
    for (auto& l : h.Logs()) {
        bool error =
            l.text.find("error before") != std::string::npos || l.text.find("No label") != std::string::npos;
        EXPECT_EQ(l.level, error ? LogLevel::Error : LogLevel::Info) << l.text;
    }
}

TEST(SingletonComponent, InstanceIsTheNewestAndIsClearedOnlyByItsOwnDestruction) {
    Harness h;
    h.DataDir();
    auto* older = SceneObject::Create("old")->AddComponent<Service>();
    auto* newer = SceneObject::Create("new")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), newer);
    EXPECT_EQ(newer->transform(), newer->GetTransform());
    // A component may empty the slot only if the slot points to it. Without that check, the older
    // one's end would leave Instance null while the newer is still alive.
    DestroyImmediate(older->Owner());
    EXPECT_EQ(Service::Instance(), newer);  // an older one going does not empty it
    DestroyImmediate(newer->Owner());
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(SingletonComponent, InvokeFiresOnceAfterTheDelayUnlessTheObjectGoesFirst) {
    Harness h(0.1f);
    h.DataDir();
    auto* s = SceneObject::Create("s")->AddComponent<Service>();
    int calls = 0;
    s->Invoke([&] { ++calls; }, 0.3f);
    // Two steps of 0.1 s reach 0.2 s, short of the 0.3 s delay; the third reaches it. The five
    // steps after that show that the call does not repeat.
    h.Step(2);
    EXPECT_EQ(calls, 0);
    h.Step();
    EXPECT_EQ(calls, 1);
    h.Step(5);
    EXPECT_EQ(calls, 1);
    s->Invoke([&] { ++calls; }, 0.3f);
    // The waiting call goes with its object: five steps make 0.5 s, well past the delay, and the
    // count stays at 1.
    Destroy(s->Owner());
    h.Step(5);
    EXPECT_EQ(calls, 1);
}

TEST(PersistentSingletonComponent, CreatesItselfOnceAndADuplicateDestroysItsObject) {
    Harness h;
    h.DataDir();
    SceneManager::RegisterBuilder(90, "A", [] {});
    // Nothing has created a Lonely yet, so asking for the instance makes one, on an object named
    // after the type. Later calls return that same one and log no second creation.
    Lonely* a = Lonely::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Name(), Lonely::FullTypeName());
    EXPECT_EQ(Lonely::Instance(), a);
    EXPECT_EQ(h.CountLogged("Creating singleton instance of"), 1);
    SceneManager::LoadScene(90);
    EXPECT_EQ(Lonely::Instance(), a);
    // A Ref turns false once its object is destroyed, so the duplicate can be checked afterwards,
    // where a plain pointer would dangle.
    Ref<SceneObject> dup(SceneObject::Create("dup"));
    dup->AddComponent<Lonely>();
    h.Step();
    EXPECT_FALSE(dup);
    EXPECT_EQ(Lonely::Instance(), a);
}
