#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
ParticleSystem* MakeSystem(bool playOnAwake = false) {
    SceneObject* o = SceneObject::Create("Particles");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->rateOverTime = 0;
    ps->startLifetime = 1.f;
    ps->startSpeed = 0.f;
    o->SetActive(true);
    return ps;
}
}  // namespace

TEST(ParticleSystem, BurstsRateLifetimeAndLooping) {
    Harness h(0.1f);  // ten frames a second keeps the counting exact
    ParticleSystem* ps = MakeSystem();
    ps->duration = 1;
    ps->loop = false;
    ps->bursts = {{0.f, 12}, {0.5f, 3, 2, 0.2f}};
    ps->rateOverTime = 10;
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    h.Step();  // 0.1 s: the burst at 0 and one from the rate
    EXPECT_EQ(ps->ParticleCount(), 13);
    h.Step(5);  // 0.6 s: the first of the two 0.5 s bursts, five more from the rate
    EXPECT_EQ(ps->ParticleCount(), 12 + 6 + 3);
    h.Step(5);  // 1.1 s: the second 0.5 s burst (at 0.7), the cycle ends, the first particles die
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while particles live";
    h.Step(11);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());

    // Looping: the burst at 0 fires again at every cycle.
    ps->loop = true;
    ps->rateOverTime = 0;
    ps->bursts = {{0.f, 5}};
    ps->startLifetime = 10.f;
    ps->Play();
    h.Step(25);  // 2.5 s: cycles start at 0, 1 and 2
    EXPECT_EQ(ps->ParticleCount(), 15);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 15) << "stopping lets the particles finish";
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 4);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(ParticleSystem, MotionShapesColoursAndRunTimeChanges) {
    Harness h(0.05f);
    ParticleSystem* ps = MakeSystem();
    ps->shape = ParticleShape::Circle;
    ps->radius = 0;  // from the centre, outwards in every direction
    ps->startSpeed = 2.f;
    ps->gravityModifier = 0;
    ps->startColor = MinMaxColor(Color::Hex(0xFF0000), Color::Hex(0x0000FF));
    ps->Emit(50);
    ps->Simulate(0.5f);
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(glm::length(Vector2(p.position)), 1.f, 1e-3f);
        EXPECT_GE(p.color.r + p.color.b, 0.99f);  // between red and blue
    }
    // A cone sprays within its angle about the object's up axis, turned with the object.
    ps->Clear();
    ps->shape = ParticleShape::Cone;
    ps->angle = 20;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->GetTransform()->SetEulerAngles({0, 0, -90});  // up is now +x
    ps->Emit(100);
    float widest = 0;
    for (const auto& p : ps->Particles()) {
        Vector2 d = glm::normalize(Vector2(p.velocity));
        EXPECT_GT(d.x, std::cos(20.5f * Mathf::Deg2Rad));
        widest = std::max(widest, std::fabs(d.y));
    }
    EXPECT_GT(widest, std::sin(12.f * Mathf::Deg2Rad)) << "and fills the angle";
    ps->GetTransform()->SetEulerAngles({0, 0, 0});
    ps->simulationSpace = ParticleSimulationSpace::Local;

    // Game code changes the colour and rate while it plays.
    ps->Clear();
    ps->startColor = Color::Hex(0x3DDC97);
    ps->rateOverTime = 20;
    ps->Play();
    h.Step(20);  // 1 s
    EXPECT_NEAR(ps->ParticleCount(), 20, 1);
    for (const auto& p : ps->Particles()) EXPECT_EQ(p.color, Color::Hex(0x3DDC97));

    // Gravity pulls down; a world-space system leaves its particles behind when it moves.
    ps->Stop(true);
    ps->rateOverTime = 0;
    ps->startSpeed = 0.f;
    ps->shape = ParticleShape::None;
    ps->gravityModifier = 1;
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->Emit(1);
    ps->Simulate(0.5f);
    EXPECT_LT(ps->Particles()[0].position.y, -1.f);
    ps->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_NEAR(ps->GetBounds().center.x, 0.f, 1e-4f);
    ps->simulationSpace = ParticleSimulationSpace::Local;
    EXPECT_NEAR(ps->GetBounds().center.x, 5.f, 1e-4f);
}

TEST(ParticleSystem, ContentSettingsAndABurstOnScreen) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    auto t = Template::FromText(R"({
        "name": "Confetti",
        "components": [ { "type": "ParticleSystem", "loop": false, "duration": 1, "rateOverTime": 0,
            "bursts": [{ "time": 0, "count": 30 }], "startSpeed": [0, 0.5], "startLifetime": 3,
            "startSize": 0.8, "startColor": ["#FF5A5F", "#FFD23F"], "shape": "Box", "boxSize": [2, 2],
            "colorOverLifetime": ["#FFFFFF", "#FFFFFF00"], "sizeOverLifetime": [1, 0.5] } ]
    })",
                                "confetti.json");
    SceneObject* o = Instantiate(*t);
    ASSERT_TRUE(o);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->IsPlaying()) << "playOnAwake";
    EXPECT_TRUE(ps->startColor.randomBetweenTwo);
    h.Step(2);
    EXPECT_EQ(ps->ParticleCount(), 30);
    Image frame = Renderer::ReadScreenPixels();
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) lit += PixelAt(frame, x, y) != 0x000000FFu;
    EXPECT_GT(lit, 100) << "the burst is on screen";
    // Fading to clear over its life: near the end the particles are barely there.
    h.Advance(2.8f);
    ASSERT_GT(ps->ParticleCount(), 0);
    frame = Renderer::ReadScreenPixels();
    int bright = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) bright += ((PixelAt(frame, x, y) >> 24) & 255) > 100;
    EXPECT_EQ(bright, 0);
}
