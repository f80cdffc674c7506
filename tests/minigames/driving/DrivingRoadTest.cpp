/*
 * Plays the two-lane drive from start to stop under two random seeds, once staying in the bottom
 * lane and once after a hop to the top one. The fixture starts the game in its constructor and
 * counts the manager's pick, hit and end events. The test sorts the objects by lane before the car
 * has driven, then compares that tally with the counts and with each object's state once the car
 * has stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../ActivityFixture.h"
#include "interaction/SpriteRendererGroup.h"
#include "minigames/driving/DTLManager.h"
#include "minigames/driving/DrivingHandHint.h"
#include "minigames/driving/InteractableObject.h"
#include "platform/core/Random.h"
#include "shell/gamehost/MiniGame.h"

namespace {
// The shipped two-lane drive on its own, started as its sequence would start it.
struct RoadFixture : ActivityFixture {
    DTLManager* m = nullptr;
    int picks = 0, hits = 0, ends = 0;
    RoadFixture() : ActivityFixture("templates/driving/Driving_Road.json") {
        m = activity->GetComponentInChildren<DTLManager>();
        m->OnPickObject.AddListener([this] { ++picks; });
        m->OnHitObject.AddListener([this] { ++hits; });
        m->OnGameOver.AddListener([this] { ++ends; });
        // The listeners are attached before the game starts, so an event raised during the start
        // is counted too.
        activity->GetComponent<MiniGame>()->InitGame();
    }
    // Works in the manager's local space, so the result compares directly with _minY and _maxY
    // wherever the manager stands.
    float Lane(const InteractableObject* o) const {
        return m->GetTransform()->InverseTransformPoint(o->GetTransform()->Position()).y;
    }
    Color CarColour() const {
        return m->_vehicleTransform->GetComponentInChildren<SpriteRendererGroup>()->GetColor();
    }
    void TapTheRoad() {
        finger.Tap({Screen::Width() * 0.5f, Screen::Height() * 0.5f});
        h.Step();
    }
};
}  // namespace

TEST(DrivingRoad, WhatLiesInTheCarsLaneCountsOnceAndTheRestNeverUntilItStopsAtTheFlag) {
    struct Case {
        uint64_t seed;
        bool top;  // hop to the top lane at the start and stay there
    };
    for (const Case c : {Case{1, false}, Case{1, true}, Case{7, false}, Case{7, true}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + (c.top ? ", top lane" : ", bottom lane"));
        // Seeded before the fixture is built, because its constructor already starts the game and
        // whatever that draws must follow the seed.
        Random::InitState(c.seed);
        RoadFixture f;
        auto* hint = f.activity->GetComponent<DrivingHandHint>();
        EXPECT_TRUE(hint->IsShowing()) << "the hand shows the tap as the drive begins";
        if (c.top) f.TapTheRoad();
        EXPECT_EQ(hint->IsShowing(), !c.top) << "a tap puts the hand away";
        const auto objects = f.activity->GetComponentsInChildren<InteractableObject>();
        ASSERT_EQ(objects.size(), 15u);
        int lanePicks = 0, laneHits = 0, lower = 0;
        for (InteractableObject* o : objects) {
            const float y = f.Lane(o);
            ASSERT_TRUE(std::fabs(y - f.m->_minY) < 1e-4f || std::fabs(y - f.m->_maxY) < 1e-4f) << y;
            lower += std::fabs(y - f.m->_minY) < 1e-4f;
            // The assertion above leaves only two possible heights, so not being at _maxY means
            // the bottom lane. With c.top false, an object at _minY gives false == false and is
            // tallied.
            if ((std::fabs(y - f.m->_maxY) < 1e-4f) == c.top) (o->_isPickable ? lanePicks : laneHits)++;
        }
        EXPECT_GT(lower, 0);
        EXPECT_LT(lower, 15) << "both lanes are used";
        // The first hit blinks the car red, white, red, white, 0.1 s apart.
        bool blinkSeen = false;
        int hitsBefore = 0;
        ASSERT_TRUE(f.h.RunUntil(
            [&] {
                // This check advances the clock inside the polling condition, so blinkSeen limits
                // it to one run. It samples the colour at 0, 0.1, 0.2 and 0.3 s after the poll
                // that first sees a hit.
                if (!blinkSeen && f.hits > hitsBefore) {
                    blinkSeen = true;
                    const Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
                    EXPECT_EQ(f.CarColour(), red);
                    for (Color want : {red, white, red, white}) {
                        EXPECT_EQ(f.CarColour(), want);
                        f.h.Advance(0.1f);
                    }
                }
                hitsBefore = f.hits;
                return f.m->IsStopped();
            },
            40));
        EXPECT_EQ(f.picks, lanePicks);
        EXPECT_EQ(f.hits, laneHits);
        EXPECT_EQ(blinkSeen, laneHits > 0);
        for (InteractableObject* o : objects) {
            const bool inLane = (std::fabs(f.Lane(o) - f.m->_maxY) < 1e-4f) == c.top;
            EXPECT_EQ(o->_processed, inLane) << o->Name();
            EXPECT_EQ(o->_graphics->ActiveSelf(), !inLane) << o->Name();
        }
        EXPECT_NEAR(f.m->VehicleX(), f.m->_endPosition.x, 0.1f) << "the car stops at the flag";
        EXPECT_EQ(f.ends, 1);
        // The extra time lets a second end show itself, as the log must hold exactly one.
        f.h.Advance(1.5f);
        EXPECT_EQ(f.h.CountLogged("Game Ended: Driving_Road"), 1);
        EXPECT_FALSE(hint->IsShowing()) << "the hand goes with the drive";
    }
}
