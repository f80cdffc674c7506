#include <gtest/gtest.h>

#include <cmath>

#include "minigames/driving/DTLManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "support/Harness.h"

namespace {
// A bare two-lane road built in code: the manager, a vehicle with its body, one background tile
// and a camera the test moves by hand.
struct Road {
    Harness h;
    SceneObject* root = nullptr;
    DTLManager* m = nullptr;
    Transform* vehicle = nullptr;
    Transform* body = nullptr;
    Transform* tile = nullptr;
    Transform* cam = nullptr;
    int gameOvers = 0;

    struct Setup {
        float cruise = 5;
        float endX = 100;
        bool instant = false;
        bool alternate = false;
    };

    explicit Road(Setup s) : h(1.f / 50.f) {
        SceneObject* c = SceneObject::Create("Main Camera");
        c->SetTag("MainCamera");
        c->GetTransform()->SetPosition({0, 0, -10});
        c->AddComponent<Camera>();
        cam = c->GetTransform();
        root = SceneObject::Create("Road");
        root->SetActive(false);
        vehicle = SceneObject::Create("Vehicle", root->GetTransform())->GetTransform();
        body = SceneObject::Create("Body", vehicle)->GetTransform();
        tile = SceneObject::Create("Tile", root->GetTransform())->GetTransform();
        m = root->AddComponent<DTLManager>();
        m->_vehicleTransform = vehicle;
        m->_background = tile->Owner();
        m->_currentSpeed = s.cruise;
        m->_minY = -2;
        m->_maxY = 1;
        m->_endPosition = {s.endX, 0, 0};
        m->_stopInstantlyOnGameOver = s.instant;
        m->_useAlternateControl = s.alternate;
        m->_angleChange = 90;
        m->_maxAngle = 20;
        m->_ySpeedMultiplier = 0.5f;
        m->OnGameOver.AddListener([this] { ++gameOvers; });
        root->SetActive(true);
        h.Step();  // the first frame: tiles, the waiting speed, the bottom lane
    }
    float Speed() const { return m->_currentSpeed; }
    float X() const { return vehicle->LocalPosition().x; }
};
}  // namespace

TEST(DTLManager, TheSpeedRampsUpAndSlowsDownUnderOneOwner) {
    struct Case {
        const char* name;
        Road::Setup setup;
        float stopAfter;  // seconds after StartVehicle to call StopVehicle(x + 3, stopGameOver); < 0: never
        bool stopGameOver;
        float speedAfterStop;  // right after that call
        float stopsNear;       // where it stands at the end; < 0: 3 past where the stop was asked
        int gameOvers;
    };
    const Case cases[] = {
        {"cruise, then slow down for the finish", {5, 20}, -1, false, 0, 20, 1},
        {"3 units left at cruise 5", {5, 100}, 0.6f, true, 3, -1, 1},
        {"stop at once at the finish", {5, 20, true}, -1, false, 0, 10, 1},
        {"a stop without game over is silent", {5, 100}, 0.6f, false, 3, -1, 0},
        {"a stop at the very start of the ramp stays a stop", {5, 100}, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road r(c.setup);
        EXPECT_EQ(r.Speed(), 0) << "it waits for StartVehicle";
        r.m->StartVehicle();
        float stopsNear = c.stopsNear;
        if (c.stopAfter < 0 || c.stopAfter > 0.5f) {
            // InSine over 0.5 s: about 0.29 of the cruise speed half-way, all of it at the end.
            r.h.Advance(0.25f);
            EXPECT_NEAR(r.Speed(), c.setup.cruise * (1 - std::cos(0.25f * 3.14159265f)), 0.3f);
            r.h.Advance(0.26f);
            if (!c.setup.instant) {
                EXPECT_FLOAT_EQ(r.Speed(), c.setup.cruise);
            }
        }
        if (c.stopAfter >= 0) {
            r.h.Advance(std::max(0.f, c.stopAfter - 0.51f));
            r.m->StopVehicle({r.X() + 3, 0, 0}, c.stopGameOver);
            EXPECT_FLOAT_EQ(r.Speed(), c.speedAfterStop);
            if (stopsNear < 0) stopsNear = r.X() + 3;
        }
        // Slowing: never faster than what is left, shrinking every frame, then 0 for good.
        float last = 1e9f;
        for (int i = 0; i < 3000 && !r.m->IsStopped(); ++i) {
            r.h.Step();
            if (r.m->_carStopped && r.Speed() > 0) {
                // Capped at the cruise speed until less than that is left.
                if (r.Speed() < c.setup.cruise) {
                    EXPECT_LT(r.Speed(), last);
                }
                EXPECT_LE(r.Speed(), last);
                EXPECT_LE(r.Speed(), stopsNear - r.X() + 1e-3f);
                last = r.Speed();
            }
        }
        EXPECT_TRUE(r.m->IsStopped());
        EXPECT_NEAR(r.X(), stopsNear, 0.15f);
        r.h.Advance(2);
        EXPECT_EQ(r.Speed(), 0) << "no tween drives it on";
        EXPECT_NEAR(r.X(), stopsNear, 0.15f);
        EXPECT_EQ(r.gameOvers, c.gameOvers);
        // After the finish a second start changes nothing and the end is not raised again.
        if (c.gameOvers) {
            r.m->StartVehicle();
            r.h.Advance(1);
            EXPECT_EQ(r.Speed(), 0);
            EXPECT_EQ(r.gameOvers, 1);
        }
    }
}

TEST(DTLManager, ATapHopsBetweenTheTwoLanesAndOnlyOneAtATime) {
    Road r({5, 100});
    r.m->StartVehicle();
    EXPECT_FLOAT_EQ(r.m->BodyY(), -2) << "it starts in the bottom lane";
    int hops = 0;
    r.m->OnLaneChange.AddListener([&] { ++hops; });
    r.m->OnTap();
    r.h.Advance(0.2f);
    r.m->OnTap();  // during the hop: ignored
    r.h.Advance(0.32f);
    EXPECT_FLOAT_EQ(r.m->BodyY(), 1) << "the top lane, exactly, after 0.5 s";
    EXPECT_FALSE(r.m->_isInBottomLane);
    // From the top lane the next tap goes down, never further up; taps mashed through the hop
    // keep it within the two lanes.
    r.m->OnTap();
    for (int i = 0; i < 30; ++i) {
        r.m->OnTap();
        r.h.Step();
        EXPECT_GE(r.m->BodyY(), -2 - 1e-4f);
        EXPECT_LE(r.m->BodyY(), 1 + 1e-4f);
    }
    r.h.Advance(0.5f);
    EXPECT_EQ(hops, 3);  // up, down, and up again once the hop down had ended
    const float y = r.m->BodyY();
    EXPECT_NEAR(y, 1, 1e-4f);
    // Once the stop has begun, taps do nothing.
    r.m->StopVehicle({r.X() + 2, 0, 0}, false);
    r.m->OnTap();
    r.h.Advance(0.6f);
    EXPECT_FLOAT_EQ(r.m->BodyY(), y);
    EXPECT_EQ(hops, 3);
}

TEST(DTLManager, TheAlternateControlClimbsAndTiltsWithinItsLimits) {
    struct Case {
        const char* name;
        bool up;
        float y, angle;    // before
        float y2, angle2;  // after one frame of 0.02 s at speed 5 (climb 0.05, tilt 1.8)
    };
    const Case cases[] = {
        {"climbing from the middle lifts the nose", true, 0, 0, 0.05f, 1.8f},
        {"climbing at the top levels out", true, 1, 10, 1, 8.2f},
        {"climbing never tilts past the limit", true, 0, 19, 0.05f, 20},
        {"descending from level dips the nose", false, 0, 0, -0.05f, -1.8f},
        {"a dipped nose keeps dipping, never flips up", false, 0, -5, -0.05f, -6.8f},
        {"descending at the bottom levels out", false, -2, -10, -2, -8.2f},
        {"descending clamps at the bottom", false, -1.98f, 0, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Road r({5, 1000, false, true});
        r.m->_currentSpeed = 5;
        r.body->SetLocalPosition({0, c.y, 0});
        r.body->SetLocalEulerAngles({0, 0, c.angle});
        if (c.up)
            r.m->OnPointerDown();
        else
            r.m->OnPointerUp();
        r.h.Step();
        float a = r.body->LocalEulerAngles().z;
        if (a > 180) a -= 360;
        EXPECT_NEAR(r.m->BodyY(), c.y2, 1e-3f);
        EXPECT_NEAR(a, c.angle2, 1e-2f);
    }
}

TEST(DTLManager, ATileFarBehindTheCameraJumpsAheadOfTheOthers) {
    Road r({5, 1000});
    ASSERT_EQ(r.m->_backgrounds.size(), 3u);
    r.cam->SetPosition({-25.6f + 50, 0, -10});  // the copies sit at -25.6 and +25.6
    r.h.Step();
    EXPECT_FLOAT_EQ(r.m->_backgrounds[1]->LocalPosition().x, -25.6f) << "50 behind stays";
    r.cam->SetPosition({-25.6f + 51, 0, -10});
    r.h.Step();
    EXPECT_FLOAT_EQ(r.m->_backgrounds[1]->LocalPosition().x, -25.6f + 76.8f) << "51 behind jumps";
    EXPECT_FLOAT_EQ(r.m->_backgrounds[0]->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(r.m->_backgrounds[2]->LocalPosition().x, 25.6f);
}
