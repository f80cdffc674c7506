#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../ActivityFixture.h"
#include "autoplay/Autoplayer.h"
#include "interaction/Container.h"
#include "interaction/Draggable.h"
#include "minigames/parent-baby/OnCorrectPick.h"
#include "minigames/parent-baby/ParentChildShadowMatchingManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"

namespace {
struct WheelFixture : ActivityFixture {
    ParentChildShadowMatchingManager* m = nullptr;
    explicit WheelFixture(int w = 720, int hgt = 1280)
        : ActivityFixture("templates/Parents and babies.json", w, hgt) {
        m = ParentChildShadowMatchingManager::Instance();
        h.Advance(0.6f);
    }
    SceneObject* Baby(bool own) const {
        for (auto& o : m->allAnimals)
            if (o &&
                (o->GetComponent<Draggable>()->tagToCompare == std::to_string(m->parentTagToCompare)) == own)
                return o.Get();
        return nullptr;
    }
    Container* Cabin(int k) const {
        return m->parentsChildObjects[static_cast<size_t>(k)].childContainer.Get();
    }
    Vector3 Front() const { return m->hantutorial->endTransform->Position(); }
    void Place(SceneObject* baby) { Drag(baby->GetTransform()->Position(), Front()); }
    std::string State(SceneObject* animal) const {
        return animal->GetComponent<OnCorrectPick>()->animalAnimator->CurrentStateName();
    }
};
}  // namespace

TEST(ParentsAndBabies, EachSetHoldsTheParentsBabyOnceAmongWrongOnesOfTheFirstFour) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        WheelFixture f;
        std::set<int> parents;
        for (int k = 0; k < 4; ++k) {
            std::vector<int> n = f.m->RandomChildSprites();
            ASSERT_EQ(n.size(), 3u);
            EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 3u) << seed;
            EXPECT_EQ(std::count(n.begin(), n.end(), f.m->parentTagToCompare), 1) << seed;
            for (size_t i = 1; i < 3; ++i) EXPECT_TRUE(n[i] >= 0 && n[i] < 4) << seed;
            parents.insert(n[0]);
        }
        // The first set's parent and four more: no repeat before all six animals were parents.
        EXPECT_EQ(parents.size(), 4u) << seed;
    }
}

TEST(ParentsAndBabies, StandsAQuarterOfTheScreenOut) {
    for (auto [w, h, q] : {std::tuple{1920, 1080, 5.12f}, std::tuple{1080, 1920, 1.62f}}) {
        WheelFixture f(w, h);
        std::vector<float> xs;
        for (auto& s : f.m->animalPositions) xs.push_back(s->Position().x);
        std::sort(xs.begin(), xs.end());
        EXPECT_NEAR(xs[0], -q, 1e-3) << w;
        EXPECT_NEAR(xs[1], 0, 1e-3) << w;
        EXPECT_NEAR(xs[2], q, 1e-3) << w;
    }
}

// Four right babies through real drags, the wheel's own animations calling back: the finale,
// then a new round with the tutorial.
TEST(ParentsAndBabies, AWholeRoundOfTheWheel) {
    Random::InitState(3);
    WheelFixture f;
    ASSERT_NE(f.m, nullptr);
    EXPECT_TRUE(f.m->hantutorial->Owner()->ActiveSelf());
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(f.m->allAnimals.size(), 3u) << k;
        for (auto& b : f.m->allAnimals)
            EXPECT_NEAR(b->GetTransform()->LocalScale().x, f.m->CHILD_SCALE.x, 1e-3) << k;
        SceneObject* baby = f.Baby(true);
        ASSERT_NE(baby, nullptr);
        f.Place(baby);
        EXPECT_EQ(f.m->allChilds.size(), static_cast<size_t>(k + 1));
        f.h.Step(2);
        EXPECT_EQ(f.State(baby), OnCorrectPick::victoryAnimation);
        EXPECT_EQ(f.State(f.m->animalParents[static_cast<size_t>(k)].Get()), OnCorrectPick::victoryAnimation);
        f.h.Advance(1.1f);
        EXPECT_EQ(f.m->feerisWheelAnimator->CurrentStateName(), "Step" + std::to_string(k + 1));
        f.h.Advance(k < 3 ? 1.2f : 0.3f);
        if (k == 3) {
            EXPECT_TRUE(f.m->allAnimals.empty()) << "no babies after the last cabin";
        }
    }
    f.h.Advance(1.6f);
    EXPECT_EQ(f.m->Finales(), 1);
    EXPECT_EQ(f.m->animationCounter, 0);
    EXPECT_EQ(f.m->feerisWheelAnimator->CurrentStateName(), "FinalFeerisWheelAnimaiton");
    f.h.Advance(4.5f);
    EXPECT_EQ(f.m->allChilds.size(), 0u);
    EXPECT_EQ(f.m->animalParents.size(), 1u);  // the new round's first parent
    EXPECT_EQ(f.m->allAnimals.size(), 3u);
    EXPECT_TRUE(f.m->hantutorial->Owner()->ActiveSelf());
    EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
}

TEST(ParentsAndBabies, AWrongBabyIsSadAndGoesBack) {
    WheelFixture f;
    SceneObject* wrong = f.Baby(false);
    ASSERT_NE(wrong, nullptr);
    Vector3 stand = wrong->GetTransform()->Position();
    f.Place(wrong);
    f.h.Step();
    EXPECT_EQ(f.State(wrong), OnCorrectPick::sadAnimation);
    EXPECT_EQ(f.State(f.m->parentAnimal.Get()), OnCorrectPick::sadAnimation);
    f.h.Advance(1.5f);
    EXPECT_NEAR(wrong->GetTransform()->Position().x, stand.x, 1e-3);
    EXPECT_TRUE(f.m->allChilds.empty());
}

// A placed baby and the cabins already filled must not count again: that would step the wheel
// for a parent without its baby.
TEST(ParentsAndBabies, APlacedBabyOrAnEarlierCabinNeverCountsTwice) {
    Random::InitState(11);
    WheelFixture f;
    SceneObject* first = f.Baby(true);
    const std::string firstTag = first->GetComponent<Draggable>()->tagToCompare;
    f.Place(first);
    f.h.Advance(3.f);  // the wheel has turned and the next babies are out
    ASSERT_EQ(f.m->allChilds.size(), 1u);
    // Dragged out of its cabin and back: it does not move, nothing counts.
    f.Drag(first->GetTransform()->Position(), {0, -3, 0});
    f.m->OnCorrectPlacement(first);
    EXPECT_EQ(f.m->allChilds.size(), 1u);
    EXPECT_EQ(f.m->animationCounter, 1);
    // A new baby of the first parent's animal offered to that first cabin is refused.
    SceneObject* any = f.m->allAnimals.front().Get();
    any->GetComponent<Draggable>()->tagToCompare = firstTag;
    EXPECT_FALSE(f.Cabin(0)->OnHandlingObject(any->GetComponent<Draggable>()));
    EXPECT_TRUE(f.Cabin(1)->IsAcceptingObjects());
}

// The last step may zoom in (resetting the count) while the placement still waits; the next
// round must still start from its first cabin.
TEST(ParentsAndBabies, AnEarlyZoomInResetStaysReset) {
    Random::InitState(5);
    WheelFixture f;
    for (int k = 0; k < 4; ++k) {
        f.Place(f.Baby(true));
        if (k == 3) f.m->ZoomInAnimation();
        f.h.Advance(2.6f);
    }
    EXPECT_EQ(f.m->animationCounter, 0);
}

TEST(ParentsAndBabies, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Parents and babies", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("ParentBabyAutoplay: a wrong baby"), 1);
    EXPECT_EQ(h.CountLogged("Container 'Cabin"), 5);  // one refusal, four babies taken
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
