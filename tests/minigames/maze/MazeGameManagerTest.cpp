/*
 * Checks what the manager does around the drawing of the path: opening the maze, ending the
 * mini-game or sending a traveller along the finished path, and choosing the maze by index. Tests
 * set the manager's fields in the fixture's `configure` callback, finish the maze with Trace, and
 * then run the harness to chosen moments. Those moments are offsets from a recorded Time::TimeD(),
 * compared with >= because time moves on in whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MazeFixture.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Nine cells make eight steps; the timing and facing checks below count on that number.
const std::vector<std::pair<int, int>> kSpiralWay = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2},
                                                     {2, 1}, {2, 0}, {1, 0}, {1, 1}};

// Euler angles read back from a rotation come in any turn; differences are compared in (-180, 180].
float Turned(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, 450 becomes 90, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.f);
    if (degrees <= -180) degrees += 360;
    if (degrees > 180) degrees -= 360;
    return degrees;
}

// Makes a template from JSON text that holds just a name and a position, so the position given
// here is where the travel sets out from.
TemplateRef Traveller(Vector3 at) {
    std::string text = "{ \"name\": \"Traveller\", \"position\": [" + std::to_string(at.x) + ", " +
                       std::to_string(at.y) + ", " + std::to_string(at.z) + "] }";
    return {"traveller", Template::FromText(text, "traveller")};
}
}  // namespace

TEST(MazeGameManager, TheMazePopsOpenFromNothingAfterAThirdOfASecond) {
    MazeFixture f(kForked, false);
    Transform* maze = f.maze->GetTransform();
    // The clock is read after the first frame, so the samples below count from a maze that has
    // already woken.
    f.h.Step();
    const double start = Time::TimeD();
    EXPECT_EQ(maze->LocalScale(), Vector3(0)) << "hidden from its first frame";
    f.h.RunUntil([&] { return Time::TimeD() - start >= 0.31; });
    EXPECT_EQ(maze->LocalScale(), Vector3(0));
    EXPECT_FALSE(f.manager->HasOpened());
    f.h.RunUntil([&] { return Time::TimeD() - start >= 0.6; });
    // At 0.6 s the growth has run for 0.27 of its 0.5 s. The low bound shows that it is under way
    // without fixing the curve it follows.
    EXPECT_GT(maze->LocalScale().x, 0.3f);
    f.h.RunUntil([&] { return Time::TimeD() - start >= 0.84; });
    EXPECT_EQ(maze->LocalScale(), Vector3(1));
    EXPECT_TRUE(f.manager->HasOpened());
}

TEST(MazeGameManager, WithoutATravellerTheEndSparklesAndEndsTheMiniGameOnce) {
    ParticleSystem* sparkle = nullptr;
    MazeFixture f(kForked, true, [&](MazeFixture& m) {
        SceneObject* s = SceneObject::Create("Sparkle", m.game->GetTransform());
        sparkle = s->AddComponent<ParticleSystem>();
        // With playOnAwake left on, the effect could already be running before the maze is
        // finished, and the check below would prove nothing.
        sparkle->playOnAwake = false;
        sparkle->loop = false;
        m.manager->_sparkleParticle = sparkle;
    });
    EXPECT_FALSE(sparkle->IsPlaying());
    f.Trace({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(sparkle->IsPlaying());
    // Runs on well past the end, so a second ending would show up in the count.
    f.h.Advance(2);
    EXPECT_EQ(f.h.CountLogged("Game Ended: Game"), 1);
    EXPECT_EQ(f.manager->Traveller(), nullptr);
}

// Draws the spiral and then samples the traveller in the middle of each step, where both its
// position and its facing are known from the two tiles around it.
TEST(MazeGameManager, TheTravellerWalksThePathStepByStepFacingEachStepThenItsHome) {
    std::vector<std::string> said;
    // Declared ahead of the fixture because its listeners write to them by reference; locals are
    // destroyed in reverse order, so the fixture goes first.
    double started = -1, ended = -1;
    MazeFixture f(kSpiral, true, [&](MazeFixture& m) {
        m.manager->_moveObjectOnMaze = true;
        m.manager->_moveSpeed = 2;
        m.manager->_rotateObject = true;
        // Two units from the start tile at (-1, -1): one second to get there, then half a second a tile.
        m.manager->_objectToMoveTemplate = Traveller({-3, -1, -0.5f});
        SceneObject* home = SceneObject::Create("Home", m.game->GetTransform());
        home->GetTransform()->SetPosition({0, -3, 0});
        m.manager->_endObject.object = home;
        m.manager->_onMovementStart.AddListener([&] { started = Time::TimeD(); });
        m.manager->_onMovementEnd.AddListener([&] { ended = Time::TimeD(); });
    });
    // The position of the home object has been taken over by the time the maze is open.
    EXPECT_EQ(f.manager->_endObjectPosition, Vector3(0, -3, 0));
    f.Trace(kSpiralWay);
    ASSERT_GE(started, 0) << "the travel starts with the end of the maze";
    EXPECT_EQ(f.h.CountLogged("Game Ended"), 0) << "in travel mode only the content ends the mini-game";
    SceneObject* traveller = f.manager->Traveller();
    ASSERT_NE(traveller, nullptr);
    EXPECT_EQ(traveller->Parent(), f.game);

    // Degrees about z, one per step of kSpiralWay: 0 faces right, 90 up, -90 down and 180 left.
    const float facing[] = {90, 90, 0, 0, -90, -90, 180, 90};
    for (int i = 0; i < 8; ++i) {
        // Halfway along step i.
        double at = started + 1.0 + 0.5 * i + 0.25;
        // Step 3 is sampled at 1.0 + 1.5 + 0.25 = 2.75 s, between (1, 2) and (2, 2), where the
        // traveller should be at x = 0.5, y = 1.
        f.h.RunUntil([&] { return Time::TimeD() >= at; });
        Vector3 a = f.At(kSpiralWay[static_cast<size_t>(i)].first, kSpiralWay[static_cast<size_t>(i)].second);
        Vector3 b =
            f.At(kSpiralWay[static_cast<size_t>(i + 1)].first, kSpiralWay[static_cast<size_t>(i + 1)].second);
        Vector3 p = traveller->GetTransform()->Position();
        // At speed 2 the tolerance of 0.08 equals 0.04 s of travel, which leaves room for a sample
        // taken slightly after its moment.
        EXPECT_NEAR(p.x, (a.x + b.x) / 2, 0.08f) << "step " << i;
        EXPECT_NEAR(p.y, (a.y + b.y) / 2, 0.08f) << "step " << i;
        EXPECT_FLOAT_EQ(p.z, -0.5f) << "the traveller keeps its depth";
        // The difference is normalised, not the reading: 270 read back for a facing of -90 gives
        // 360, which becomes 0.
        EXPECT_NEAR(Turned(traveller->GetTransform()->EulerAngles().z - facing[i]), 0, 0.01f) << "step " << i;
    }
    f.h.RunUntil([&] { return ended >= 0; }, 3);
    EXPECT_NEAR(ended - started, 1.0 + 8 * 0.5, 0.2);
    EXPECT_NEAR(traveller->GetTransform()->Position().x, f.At(1, 1).x, 1e-4);
    EXPECT_NEAR(traveller->GetTransform()->Position().y, f.At(1, 1).y, 1e-4);
    // The last tile is at (0, 0) and the home at (0, -3), so the final facing is -90 and adding 90
    // brings it to zero.
    EXPECT_NEAR(Turned(traveller->GetTransform()->EulerAngles().z + 90), 0, 0.01f)
        << "it turns to face its home below";
}

// A travel normally leaves the ending to the content. When it cannot begin, no movement end would
// ever come, so the manager has to end the mini-game itself, once, and log the reason.
TEST(MazeGameManager, ATravelThatCannotStartEndsTheMiniGameInsteadOfLeavingTheChildOnAFinishedMaze) {
    struct Case {
        const char* what;
        std::function<void(MazeFixture&)> setUp;
        const char* error;
    } cases[] = {
        {"no speed", [](MazeFixture& m) { m.manager->_moveSpeed = 0; }, "_moveSpeed 0.000000 is not above 0"},
        {"no traveller", [](MazeFixture& m) { m.manager->_objectToMoveTemplate = {}; },
         "there is no _objectToMoveTemplate"},
        {"no path", [](MazeFixture& m) { m.Tile(2, 2)->_isStartTile = true; },
         "there is no path of two tiles"},
    };
    for (const Case& c : cases) {
        bool moved = false;
        MazeFixture f(kSpiral, true, [&](MazeFixture& m) {
            m.manager->_moveObjectOnMaze = true;
            m.manager->_moveSpeed = 2;
            m.manager->_objectToMoveTemplate = Traveller({0, 0, 0});
            m.manager->_onMovementStart.AddListener([&] { moved = true; });
        });
        // Spoils a single setting after `configure` has put in working ones and the maze has
        // opened, so the outcome depends on the values found when the maze is finished. In the
        // last case a second start tile leaves the generator without a path.
        c.setUp(f);
        f.Trace(kSpiralWay);
        EXPECT_FALSE(moved) << c.what;
        EXPECT_EQ(f.manager->Traveller(), nullptr) << c.what;
        EXPECT_EQ(f.h.CountLogged("Game Ended: Game"), 1) << c.what;
        EXPECT_TRUE(f.h.Logged(c.error)) << c.what;
    }
}

// The inner block destroys its fixture before the second one is built, so the two scenes and their
// logs do not mix.
TEST(MazeGameManager, AMazeTemplateIsMadeUnderTheManagerAndAMissingMazeIsReported) {
    {
        MazeFixture f(kForked, true, [](MazeFixture& m) {
            // The fixture's own maze is entry 0, so this one becomes entry 1. It has no scene
            // object, only a template to instantiate.
            m.manager->_mazeObjects.push_back(
                {{}, {"board", Template::Load("templates/maze/MazeBoard.json")}});
            m.manager->_mazeIndex = 1;
        });
        ASSERT_TRUE(f.manager->_mazeTransform);
        EXPECT_NE(f.manager->_mazeTransform.Get(), f.maze->GetTransform());
        EXPECT_EQ(f.manager->_mazeTransform->Owner()->Parent(), f.game);
        EXPECT_EQ(f.manager->_mazeGenerator.Get(),
                  f.manager->_mazeTransform->Owner()->GetComponent<MazeGenerator>());
    }
    // Passing false keeps the fixture from waiting for an opening that this test does not expect.
    MazeFixture f(kForked, false, [](MazeFixture& m) { m.manager->_mazeIndex = 4; });
    f.h.Advance(1);
    EXPECT_TRUE(f.h.Logged("_mazeIndex 4 is outside the 1 mazes"));
    EXPECT_FALSE(f.manager->_mazeGenerator);
}
