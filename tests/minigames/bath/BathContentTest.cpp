#include <gtest/gtest.h>

#include <set>

#include "minigames/bath/AnimalBodyPointsHandler.h"
#include "minigames/bath/AnimalHandler.h"
#include "minigames/bath/BathTheAnimalManager.h"
#include "minigames/bath/ObjectsVisibilityHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "support/Harness.h"

// Every picker button has its animal, and each animal's counts are those of its soap points and
// dirty regions exactly: one too many and a stage never ends, one too few and it ends early.
// Each region's dirt is under the dirt that the celebration hides, and its wetness is its own.
TEST(BathContent, EachAnimalCountsExactlyItsSoapPointsAndRegions) {
    Harness h;
    auto bath = Template::Load(Paths::Content("templates/Bath.json"));
    ASSERT_TRUE(bath);
    SceneObject* activity = Instantiate(*bath);
    auto* m = activity->GetComponent<BathTheAnimalManager>();
    ASSERT_NE(m, nullptr);
    const int buttons = m->contentParent->ChildCount();
    EXPECT_GE(buttons, 4);
    std::set<std::string> names;
    for (int i = 0; i < buttons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(m->contentParent->GetChild(i)->GetComponent<Button>(), nullptr);
        auto animal =
            Template::Load(Paths::Content("templates/" + m->animalObjectPath + std::to_string(i) + ".json"));
        ASSERT_TRUE(animal);
        SceneObject* a = Instantiate(*animal);
        names.insert(a->Name());
        auto* handler = a->GetComponent<AnimalHandler>();
        ASSERT_NE(handler, nullptr);
        const auto points = a->GetComponentsInChildren<AnimalBodyPointsHandler>(true);
        const auto regions = a->GetComponentsInChildren<ObjectsVisibilityHandler>(true);
        EXPECT_GT(handler->facePoints, 0);
        EXPECT_GT(handler->waterPoints, 0);
        EXPECT_EQ(handler->facePoints, static_cast<int>(points.size()));
        EXPECT_EQ(handler->waterPoints, static_cast<int>(regions.size()));
        EXPECT_EQ(a->Tag(), "Player");
        EXPECT_TRUE(handler->animator && handler->animator->HasState(AnimalHandler::BathComplete));
        std::set<const SpriteRenderer*> wet;
        for (auto* r : regions) {
            ASSERT_TRUE(r->dirtSprite && r->waterSprite) << r->Name();
            EXPECT_TRUE(r->dirtSprite->GetTransform()->IsChildOf(handler->dirtParent->GetTransform()))
                << r->Name();
            EXPECT_TRUE(wet.insert(r->waterSprite.Get()).second) << r->Name();
        }
        Destroy(a);
    }
    EXPECT_EQ(static_cast<int>(names.size()), buttons);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
