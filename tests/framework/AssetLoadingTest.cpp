/*
 * Checks how assets are found by part of their address, at three levels: the label loader itself,
 * the plugin manager that uses it, and the address helper that also ties loads to scenes. Content
 * writes a small catalogue to disk and makes it the active one, so it must exist before a loader
 * asks for its locations. Locations arrive over several frames and loads finish on a later step,
 * so the tests step between asking and checking. The helper keeps its list of releasable handles
 * across instances and empties it when the scene changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/AssetAddressHelper.h"
#include "framework/LabelAssetHandler.h"
#include "framework/PluginManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "support/Harness.h"

namespace {
// A content folder of our own, catalogued as the pipeline does. The order of the list matters:
// "the first location that matches" is the rule, and these are the names that collide.
struct Content {
    // Needs a live Harness for the data folder. The content folder and catalogue set here are
    // global state, replaced for the whole process and not just for this object.
    explicit Content(Harness& h) {
        std::string dir = h.DataDir() + "/content";
        namespace fs = std::filesystem;
        fs::create_directories(dir + "/templates");
        fs::create_directories(dir + "/json");
        std::string entries;
        // Writes one file and appends its catalogue entry, with a comma before each entry but the
        // first. Nothing is escaped, so locations and labels must not contain quotes or
        // backslashes.
        auto add = [&](const std::string& location, const char* type, const char* label,
                       const std::string& file, const std::string& text) {
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before anything reads it. The same holds for the catalogue below, which must be
            // complete before Reload.
            std::ofstream(dir + "/" + file) << text;
            entries += std::string(entries.empty() ? "" : ",") + R"({ "location": ")" + location +
                       R"(", "type": ")" + type + R"(", "labels": [")" + label + R"("], "file": ")" + file +
                       R"(" })";
        };
        // The location that requests are matched against and the file that is read are different
        // paths; the tests only ever ask for parts of the location.
        auto prefab = [&](const std::string& name) {
            add("Assets/GamePrefabs/Games/" + name + ".prefab", "ObjectTemplate", "GamePrefabs",
                "templates/" + name + ".json", R"({ "name": ")" + name + R"(" })");
        };
        // Each longer name comes before the short one it contains: RaceCar before Car, and both
        // longer animals before Animal_1. A plain search for the short name would meet the wrong
        // entry first.
        prefab("RaceCar");
        prefab("Car");
        prefab("ExpressionGameAnimal_1");
        prefab("Animal_10");
        prefab("Animal_1");
        add("Assets/Json/Category.json", "TextAsset", "Json", "json/Category.json", "categories");
        add("Assets/Json/Other.json", "TextAsset", "Json", "json/Other.json", "other");
        std::ofstream(dir + "/catalogue.json") << R"({ "assets": [)" + entries + "] }";
        Paths::SetContentDir(dir);
        AssetCatalogue::Reload();
    }
};

// Makes a real object in the current scene to read its name, so each successful call leaves one
// behind. A failed load gives a fixed text that fits the tables.
std::string NameOf(const AssetHandle<Template>& h) {
    return h.Result() ? Instantiate(*h.Result())->Name() : "(nothing)";
}
}  // namespace

TEST(LabelAssetHandler, FindsTheFirstMatchAndNumberedNamesByTheirWholeName) {
    Harness h;
    h.Boot(0);
    Content content(h);
    h.Step(8);  // the facade's loader has every label's locations
    PluginManager* pm = PluginManager::Instance();
    struct Case {
        std::string asked, loaded;
    };
    // The slash in "/Car.prefab" rules out RaceCar, where an "e" stands before "Car".
    // "Games/Animal_1" is also the start of "Games/Animal_10", which comes earlier, but the digit
    // that follows there makes it a different number.
    for (const Case& c :
         {Case{"Car", "RaceCar"},  // first in the list wins; exact callers pass a path
          Case{"/Car.prefab", "Car"},
          Case{"Animal_1", "Animal_1"},  // neither Animal_10 nor ExpressionGameAnimal_1
          Case{"Animal_10", "Animal_10"}, Case{"/Animal_1.prefab", "Animal_1"},
          Case{"Games/Animal_1", "Animal_1"}, Case{"car", "(nothing)"},  // ordinal and case-sensitive
          Case{"Animal_2", "(nothing)"}}) {
        // Without this, a message from an earlier row could satisfy the check of this one.
        h.ClearLogs();
        AssetHandle<Template> handle = pm->LoadAsset<Template>(c.asked);
        h.Step();
        EXPECT_EQ(NameOf(handle), c.loaded) << c.asked;
        if (c.loaded == "(nothing)") {
            EXPECT_FALSE(handle.IsValid());
            EXPECT_TRUE(h.Logged("Plugin Manager: No asset found: " + c.asked)) << c.asked;
        } else {
            EXPECT_TRUE(
                h.Logged("Plugin Manager: Loading asset: Assets/GamePrefabs/Games/" + c.loaded + ".prefab"));
        }
    }
    auto text = pm->LoadAsset<TextAsset>("Category.json");
    h.Step();
    ASSERT_TRUE(text.Result());
    EXPECT_EQ(text.Result()->text, "categories");
}

TEST(LabelAssetHandler, RequestsBeforeTheLocationsArriveOrForATypeWithoutALabelFailAtOnce) {
    Harness h;
    Content content(h);
    // Labels are fetched in the order given, one per step: after the first step only the text
    // assets can be found, after the second the templates too.
    LabelAssetHandler loader({{"Json", AssetType::TextAsset}, {"GamePrefabs", AssetType::GameObject}});
    // Not queued: the locations of the first label arrive a frame later, the second's after that.
    EXPECT_FALSE(loader.Load<TextAsset>("Category.json").IsValid());
    h.Step();
    EXPECT_TRUE(loader.HasLocations(AssetType::TextAsset));
    EXPECT_FALSE(loader.HasLocations(AssetType::GameObject));
    EXPECT_TRUE(loader.Load<TextAsset>("Category.json").IsValid());
    // The loader being half ready does not help a type whose label is still on its way.
    EXPECT_FALSE(loader.Load<Template>("/Car.prefab").IsValid());
    h.Step();
    EXPECT_TRUE(loader.IsComplete());
    EXPECT_TRUE(loader.Load<Template>("/Car.prefab").IsValid());

    // No label was given for audio clips. The handle is invalid but already done, so code that
    // waits on it does not hang.
    AssetHandle<AudioClip> none = loader.Load<AudioClip>("click");
    EXPECT_FALSE(none.IsValid());
    EXPECT_TRUE(none.IsDone());
}

TEST(LabelAssetHandler, AGroupLoadCollectsPerNameAndAnEmptyGroupIsNotAnError) {
    Harness h;
    h.Boot(0);
    Content content(h);
    h.Step(8);
    PluginManager* pm = PluginManager::Instance();
    // "Car" matches both cars, "/Car.prefab" matches one of them again: three loads, in name order.
    auto group = pm->LoadAssets<Template>({"Car", "/Car.prefab"});
    h.Step();
    std::vector<std::string> names;
    for (auto& t : group.Results()) names.push_back(Instantiate(*t)->Name());
    // Unlike a single load, a group takes every match of a name, in catalogue order, and keeps
    // duplicates: "Car" gives RaceCar and Car, then "/Car.prefab" gives Car again.
    EXPECT_EQ(names, (std::vector<std::string>{"RaceCar", "Car", "Car"}));

    h.ClearLogs();
    // A single load without a match gives an invalid handle; a group gives a valid one that
    // finishes with no results, so callers can wait on it as usual.
    auto empty = pm->LoadAssets<Template>({"Zebra", "Yak"});
    EXPECT_TRUE(empty.IsValid());
    h.Step();
    EXPECT_TRUE(empty.IsDone());
    EXPECT_TRUE(empty.Results().empty());
    EXPECT_TRUE(h.Errors().empty());
}

TEST(AssetAddressHelper, LoadsAfterInitAndReleasesWhatItLoadedAtTheNextSceneUnload) {
    Harness h;
    Content content(h);
    SceneManager::RegisterBuilder(90, "A", [] {});
    SceneManager::RegisterBuilder(91, "B", [] {});
    // A scene is made active first, so that the later switch has something to unload.
    SceneManager::LoadScene(90);
    AssetAddressHelper::Init(AssetLabels::HelperOrder());
    std::shared_ptr<Template> got;
    int calls = 0;
    auto early = AssetAddressHelper::Instance()->LoadAsset<Template>(
        "/Car.prefab", [&](auto t) { got = t, ++calls; }, false);
    // The request is turned down, not kept for later. The count of one call further down shows
    // that its callback never ran.
    EXPECT_EQ(early, nullptr);
    EXPECT_TRUE(h.Logged("AssetAddressHelper is not yet initialized"));
    ASSERT_TRUE(h.RunUntil([] { return !AssetAddressHelper::WaitForInit()->IsLoading(); }, 1));
    // Two labels of the five have nothing in this catalogue: logged and skipped.
    EXPECT_TRUE(h.Logged("No resource locations found for Sprites"));
    EXPECT_TRUE(h.Logged("No resource locations found for Audios"));

    auto wait = AssetAddressHelper::Instance()->LoadAsset<Template>(
        "Animal_1", [&](auto t) { got = t, ++calls; }, false);
    ASSERT_TRUE(wait);
    std::shared_ptr<TextAsset> kept;
    // The last argument marks the load as persistent, which keeps its handle off the list that the
    // scene change empties.
    auto persistent = AssetAddressHelper::Instance()->LoadAsset<TextAsset>(
        "Category.json", [&](auto t) { kept = t; }, true);
    ASSERT_TRUE(persistent);
    // Even a small local file is not delivered within the call; the callback runs during the next
    // step.
    EXPECT_TRUE(wait->IsLoading());
    h.Step();
    EXPECT_FALSE(wait->IsLoading());
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(Instantiate(*got)->Name(), "Animal_1");
    EXPECT_EQ(AssetAddressHelper::ReleasableCount(), 1u);  // the persistent one is not in the list

    SceneManager::LoadScene(91);
    // The list is emptied inside LoadScene, with no step in between.
    EXPECT_EQ(AssetAddressHelper::ReleasableCount(), 0u);
    EXPECT_TRUE(kept);  // released handles never take assets away from their holders

    struct Case {
        const char* name;
        const char* logged;
    };
    // A miss returns a null wait instead of a finished one, so callers have to check before they
    // wait on it. "Animal_2" shows that a near name is not accepted in its place.
    for (const Case& c : {Case{"Nothing", "No asset found matching: Nothing"},
                          Case{"Animal_2", "No asset found matching: Animal_2"}}) {
        EXPECT_EQ(AssetAddressHelper::Instance()->LoadAsset<Template>(c.name, nullptr, false), nullptr);
        EXPECT_TRUE(h.Logged(c.logged));
    }
    // Nothing of this type was found during Init, so the message names the type and not the
    // address.
    EXPECT_EQ(AssetAddressHelper::Instance()->LoadAsset<AudioClip>("click", nullptr, false), nullptr);
    EXPECT_TRUE(h.Logged("No asset found of type: AudioClip"));
}

TEST(AssetAddressHelper, ALoadStillRunningWhenItsSceneGoesNeverCallsBackIntoIt) {
    Harness h;
    Content content(h);
    SceneManager::RegisterBuilder(90, "A", [] {});
    SceneManager::RegisterBuilder(91, "B", [] {});
    SceneManager::LoadScene(90);
    AssetAddressHelper::Init(AssetLabels::HelperOrder());
    ASSERT_TRUE(h.RunUntil([] { return !AssetAddressHelper::WaitForInit()->IsLoading(); }, 1));
    int calls = 0;
    auto wait = AssetAddressHelper::Instance()->LoadAsset<Template>(
        "/Car.prefab", [&](auto) { ++calls; }, false);
    SceneManager::LoadScene(91);  // between frames: the switch happens before the load completes
    // More steps than the load needs, so a late callback would have had its chance.
    h.Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(wait->IsLoading());  // whoever waited is let go
    EXPECT_EQ(AssetAddressHelper::ReleasableCount(), 0u);
}

TEST(AssetAddressHelper, ASecondInitKeepsItsOwnWaitAndTheOlderHandles) {
    Harness h;
    Content content(h);
    SceneManager::RegisterBuilder(90, "A", [] {});
    SceneManager::LoadScene(90);
    AssetAddressHelper::Init(AssetLabels::HelperOrder());
    ASSERT_TRUE(h.RunUntil([] { return !AssetAddressHelper::WaitForInit()->IsLoading(); }, 1));
    // A null callback is accepted. This load exists only to leave one releasable handle from the
    // first instance.
    AssetAddressHelper::Instance()->LoadAsset<Template>("/Car.prefab", nullptr, false);
    h.Step();
    // Taken before the second Init, because WaitForInit hands out the wait of the newest one.
    auto firstWait = AssetAddressHelper::WaitForInit();
    AssetAddressHelper::Init({{"Json", AssetType::TextAsset}, {"GamePrefabs", AssetType::GameObject}});
    auto secondWait = AssetAddressHelper::WaitForInit();
    EXPECT_NE(firstWait, secondWait);
    EXPECT_TRUE(secondWait->IsLoading());
    // Two labels take two steps, and the wait ends only with the last of them.
    h.Step();
    EXPECT_TRUE(secondWait->IsLoading());  // one of its two labels is still coming
    h.Step();
    EXPECT_FALSE(secondWait->IsLoading());
    EXPECT_EQ(AssetAddressHelper::ReleasableCount(),
              1u);  // the first instance's handle is still released later
}
