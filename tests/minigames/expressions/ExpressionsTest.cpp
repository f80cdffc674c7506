#include <gtest/gtest.h>

#include <functional>

#include "../ActivityFixture.h"
#include "autoplay/Autoplayer.h"
#include "framework/SoundManager.h"
#include "minigames/expressions/AnimalExpresssionHandler.h"
#include "minigames/expressions/ExpressionGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/ui/Button.h"

namespace {
struct ExpressionsFixture : ActivityFixture {
    ExpressionGameManager* m = nullptr;
    AudioRecorder audio;
    ExpressionsFixture() : ActivityFixture("templates/Expressions.json", 720, 1280, true) {
        m = ExpressionGameManager::Instance();
    }
    bool WaitShown(int shown) {
        return h.RunUntil([&] { return m->AnimalsShown() >= shown && !m->isLoadingAnimal; }, 3.f);
    }
    Button* Face(int i) const { return m->contentPanel->GetChild(i)->GetComponent<Button>(); }
    std::string State() const {
        return m->currentAnimalExpresssionHandler->animalAnimator->CurrentStateName();
    }
    int Animals() const { return m->animalParent->ChildCount(); }
};
}  // namespace

// Every animal shows every face from its button, with that face's sound from the animation, and
// goes back to idle afterwards; an animal that has shown all five faces gets its stars.
TEST(Expressions, EveryAnimalShowsEveryFaceWithItsSound) {
    ExpressionsFixture f;
    ASSERT_NE(f.m, nullptr);
    ASSERT_TRUE(f.WaitShown(1));
    // The hand shows the first face button until the child has pressed one.
    Transform* hand = f.m->handTutorial.Get();
    EXPECT_TRUE(hand->Owner()->ActiveSelf());
    EXPECT_NEAR(hand->Position().x, f.m->handTutorialPosition->Position().x, 1e-3);
    EXPECT_NEAR(hand->Position().y, f.m->handTutorialPosition->Position().y, 1e-3);
    // Over the buttons: canvases draw after the world, and a canvas draws in sibling order.
    EXPECT_EQ(hand->Parent(), f.m->contentPanel->Parent());
    EXPECT_GT(hand->GetSiblingIndex(), f.m->contentPanel->GetSiblingIndex());
    EXPECT_NEAR(hand->Position().z, f.m->contentPanel->Position().z, 1e-3);
    const std::vector<std::pair<std::string, std::string>> faces = {{"Happy", "happy"},
                                                                    {"Sad", "sad"},
                                                                    {"Surprised", "surprised"},
                                                                    {"Laughing", "laughing"},
                                                                    {"Sleepy", "sleepy"}};
    ASSERT_EQ(f.m->contentPanel->ChildCount(), static_cast<int>(faces.size()));
    for (int animal = 0; animal < ExpressionGameManager::ALL_ANIMAL_COUNTER; ++animal) {
        if (animal > 0) {
            f.m->ChangeTheAnimal(1);
            ASSERT_TRUE(f.WaitShown(animal + 1)) << animal;
        }
        EXPECT_EQ(f.m->animalCounter, animal);
        EXPECT_EQ(f.State(), ExpressionGameManager::IDLE_ANIMATION) << animal;
        for (size_t i = 0; i < faces.size(); ++i) {
            SCOPED_TRACE(faces[i].first + " on animal " + std::to_string(animal));
            const int heard = f.audio.Count(faces[i].second);
            f.Face(static_cast<int>(i))->Press();
            f.h.Step();
            EXPECT_EQ(f.State(), faces[i].first);
            f.h.Advance(0.1f);
            EXPECT_EQ(f.audio.Count(faces[i].second), heard + 1);
            // The same face again replays it, sound and all.
            if (i == 0) {
                f.Face(0)->Press();
                f.h.Advance(0.1f);
                EXPECT_EQ(f.audio.Count(faces[i].second), heard + 2);
            }
            f.h.Advance(3.f);
            EXPECT_EQ(f.State(), ExpressionGameManager::IDLE_ANIMATION);
        }
        EXPECT_EQ(f.m->Celebrations(), animal + 1);
    }
    EXPECT_FALSE(f.m->handTutorial->Owner()->ActiveSelf());
    EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
}

// The arrows go round a ring of five, each animal loaded by its own address and sliding in from
// the side it comes from while the last one slides out and goes. An arrow during a slide only
// clicks.
TEST(Expressions, TheArrowsGoRoundTheRingOfFive) {
    ExpressionsFixture f;
    ASSERT_TRUE(f.WaitShown(1));
    struct Move {
        int by, expect;
    };
    const std::vector<Move> moves = {{-1, 4}, {1, 0}, {1, 1},  {1, 2}, {1, 3},
                                     {1, 4},  {1, 0}, {-1, 4}, {-1, 3}};
    int shown = 1;
    for (const Move& mv : moves) {
        SCOPED_TRACE("from " + std::to_string(f.m->animalCounter) + " by " + std::to_string(mv.by));
        const int clicks = f.audio.Count("click");
        const std::string address =
            "expressions/ExpressionGameAnimal_" + std::to_string(mv.expect) + ".prefab";
        const int loads = f.h.CountLogged(address);
        SceneObject* before = f.m->currentAnimal.Get();
        f.m->ChangeTheAnimal(mv.by);
        f.m->ChangeTheAnimal(mv.by);  // during the slide: a click only
        EXPECT_EQ(f.audio.Count("click"), clicks + 2);
        ASSERT_TRUE(f.h.RunUntil([&] { return f.m->currentAnimal.Get() != before; }, 1.f));
        EXPECT_EQ(f.h.CountLogged(address), loads + 1);
        Transform* in = f.m->currentAnimal->GetTransform();
        EXPECT_NEAR(in->LocalPosition().x, f.m->initialAnimalPosition.x + mv.by * f.m->posDifferce, 0.5f);
        EXPECT_EQ(f.Animals(), 2);
        ASSERT_TRUE(f.WaitShown(++shown));
        EXPECT_EQ(f.m->animalCounter, mv.expect);
        EXPECT_NEAR(in->LocalPosition().x, f.m->initialAnimalPosition.x, 1e-3);
        EXPECT_NEAR(in->LocalPosition().y, f.m->initialAnimalPosition.y, 1e-3);
        f.h.Step();
        EXPECT_EQ(f.Animals(), 1) << "the animal that slid out is gone";
    }
    EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
}

// An arrow before the first animal stands in its place must not start a second animal beside
// it, nor leave the arrows dead for the rest of the visit.
TEST(Expressions, AnArrowBeforeTheFirstAnimalHasArrivedIsOnlyAClick) {
    ExpressionsFixture f;
    f.m->ChangeTheAnimal(1);
    f.h.Step();
    f.m->ChangeTheAnimal(1);
    ASSERT_TRUE(f.WaitShown(1));
    f.h.Step();
    EXPECT_EQ(f.Animals(), 1);
    EXPECT_EQ(f.m->animalCounter, 0);
    f.m->ChangeTheAnimal(1);
    ASSERT_TRUE(f.WaitShown(2));
    EXPECT_EQ(f.m->animalCounter, 1);
    // A button the content has no expression for is logged and changes nothing.
    f.m->PlayAnimalExpressionAnimation(9);
    EXPECT_EQ(f.State(), ExpressionGameManager::IDLE_ANIMATION);
    EXPECT_TRUE(f.h.Logged("button 9 has no expression"));
}

// The animal itself answers a finger with its call, once per call however fast the taps come;
// so does the balloon.
TEST(Expressions, TheAnimalAndTheBalloonAnswerATap) {
    ExpressionsFixture f;
    SceneObject::Create("Sounds")->AddComponent<SoundManager>();  // the game's, from the grid
    ASSERT_TRUE(f.WaitShown(1));
    const Vector3 cow = f.m->currentAnimal->GetTransform()->Position();
    for (int k = 0; k < 4; ++k) {
        f.finger.TapWorld(cow);
        f.h.Step(3);
    }
    EXPECT_EQ(f.audio.Count("moo"), 1);
    f.finger.TapWorld(f.activity->GetTransform()->Find("Balloon")->Position());
    f.h.Step(3);
    EXPECT_EQ(f.audio.Count("tap_boing") + f.audio.Count("pop"), 1);
}

TEST(Expressions, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    AudioRecorder audio;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Expressions", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 120)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("ExpressionsAutoplay: the arrow again"), 1);
    EXPECT_EQ(h.CountLogged("ExpressionGameAnimal_1.prefab"), 1);
    EXPECT_EQ(h.CountLogged("ExpressionGameAnimal_2.prefab"), 0) << "the second arrow only clicked";
    for (const char* face : {"happy", "sad", "surprised", "laughing", "sleepy"})
        EXPECT_EQ(audio.Count(face), 1) << face;
}
