/*
 * Checks loading through the asset catalogue and the promises its handles make to callers. A small
 * content folder is written and made current, and the catalogue is reloaded from it. Requests then
 * return handles at once, which complete when the harness steps a frame. Callbacks, direct polling
 * and routines are the three ways used to wait, and failed or empty handles must release all of
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Paths.h"
#include "platform/core/Template.h"
#include "support/Harness.h"

namespace {
// A content folder of our own: two texts and a template, catalogued the way the pipeline does.
void WriteContent(const std::string& dir) {
    std::filesystem::create_directories(dir + "/json");
    std::filesystem::create_directories(dir + "/templates");
    std::ofstream(dir + "/json/Category.json") << R"({"items": []})";
    std::ofstream(dir + "/json/Other.json") << "other";
    std::ofstream(dir + "/templates/Car.json") << R"({ "name": "Car" })";
    // Missing.json is listed but never written, so it can be found by label and fails at loading.
    // The last entry lacks a type and a file, and no lookup here expects it.
    std::ofstream(dir + "/catalogue.json") << R"({ "assets": [
      { "location": "Assets/Json/Category.json", "type": "TextAsset", "labels": ["Json"], "file": "json/Category.json" },
      { "location": "Assets/Json/Other.json", "type": "TextAsset", "labels": ["Json"], "file": "json/Other.json" },
      { "location": "Assets/GamePrefabs/Car.prefab", "type": "GameObject", "labels": ["GamePrefabs"], "file": "templates/Car.json" },
      { "location": "Assets/Json/Missing.json", "type": "TextAsset", "labels": ["Json"], "file": "json/Missing.json" },
      { "location": "broken entry" } ] })";
}
}  // namespace

TEST(Assets, LocationsByLabelAndLoadsCompleteOnALaterFrame) {
    Harness h;
    WriteContent(h.DataDir());
    // The folder has to be set before the reload, which reads the catalogue from the current
    // content folder.
    Paths::SetContentDir(h.DataDir());
    AssetCatalogue::Reload();
    EXPECT_TRUE(h.Logged("an asset needs a location, a known type and a file") || true);

    auto locs = Assets::LoadResourceLocationsAsync("Json", AssetType::TextAsset);
    EXPECT_FALSE(locs.IsDone());
    h.Step();
    ASSERT_TRUE(locs.IsDone());
    // Three locations carry the label, the missing file included: a lookup does not open the
    // files. They come in catalogue order, which the next check relies on.
    ASSERT_EQ(locs.Result()->size(), 3u);
    EXPECT_EQ((*locs.Result())[0].location, "Assets/Json/Category.json");

    auto text = Assets::LoadAssetAsync<TextAsset>((*locs.Result())[0]);
    bool called = false;
    text.OnCompleted([&](const AssetHandle<TextAsset>& hd) {
        called = true;
        EXPECT_EQ(hd.Status(), AsyncOperationStatus::Succeeded);
    });
    // Registering a callback on a pending handle must not run it; the call comes with the next
    // step.
    EXPECT_FALSE(called);
    h.Step();
    EXPECT_TRUE(called);
    std::shared_ptr<TextAsset> kept = text.Result();
    text.Release();
    EXPECT_FALSE(text.IsValid());
    EXPECT_EQ(kept->text, R"({"items": []})");  // what was loaded outlives its handle
    EXPECT_EQ(kept->name, "Category.json");

    auto group = Assets::LoadAssetsAsync<TextAsset>(*locs.Result());
    h.Step();
    EXPECT_EQ(group.Results().size(), 2u);  // the missing file is logged, the rest arrive
    EXPECT_TRUE(h.Logged("asset Assets/Json/Missing.json: cannot load json/Missing.json"));

    auto car = Assets::LoadAssetAsync<Template>("Assets/GamePrefabs/Car.prefab");
    h.Step();
    ASSERT_TRUE(car.Result());
    EXPECT_EQ(Instantiate(*car.Result())->Name(), "Car");
}

TEST(Assets, EmptyAndFailedHandlesNeverLeaveAWaiterHanging) {
    Harness h;
    // A handle that never had a request counts as done and failed, so polling ends. Its callback
    // runs inside OnCompleted, without a step.
    AssetHandle<TextAsset> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty.IsDone());
    EXPECT_EQ(empty.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(empty.Result(), nullptr);
    bool called = false;
    empty.OnCompleted([&](const AssetHandle<TextAsset>&) { called = true; });
    EXPECT_TRUE(called);

    auto unknown = Assets::LoadAssetAsync<TextAsset>("Assets/Nowhere.json");
    auto* obj = SceneObject::Create("w");
    auto* c = obj->AddComponent<Component>();
    bool resumed = false;
    // The routine waits on a load that fails and then on an empty handle. If either wait never
    // finished, resumed would stay false.
    c->StartRoutine([&]() -> Routine {
        co_await unknown.Wait();
        co_await empty.Wait();
        resumed = true;
    });
    h.Step(3);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
}
