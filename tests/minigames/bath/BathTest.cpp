#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "BathFixture.h"
#include "autoplay/Autoplayer.h"
#include "minigames/bath/AnimalBodyPointsHandler.h"
#include "minigames/bath/AnimalHandler.h"
#include "minigames/bath/BathTheAnimalManager.h"
#include "minigames/bath/ObjectsVisibilityHandler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"

namespace {
float PickerY(const BathFixture& f) {
    return dynamic_cast<RectTransform*>(f.Picker())->AnchoredPosition().y;
}
bool DragHintShown(const BathFixture& f) {
    return f.m->fingerDragDropTutorial->Owner()->ActiveSelf();
}
bool TapHintShown(const BathFixture& f) {
    return f.m->handTapTutorial->ActiveSelf();
}
}  // namespace

// One bath from the picker to the celebration, and the picker back for the next animal, whose
// hints wait for a child who does not start.
TEST(Bath, TheTimelineFromThePickerToTheCelebrationAndTheNextAnimal) {
    BathFixture f;
    ASSERT_NE(f.m, nullptr);
    AudioRecorder sounds;
    const int celebrations = GameScreenHandler::CelebrationCount();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<void()> expect;
    };
    const std::vector<Step> steps = {
        {"the picker waits with a tapping hand", [] {},
         [&] {
             EXPECT_FLOAT_EQ(PickerY(f), f.m->scrollViewEndMovement);
             EXPECT_TRUE(TapHintShown(f));
             EXPECT_FALSE(DragHintShown(f));
             EXPECT_TRUE(f.m->IsChoosing());
         }},
        {"the pig is chosen and drops into the tub",
         [&] {
             f.h.ClearLogs();
             f.Choose(1);
         },
         [&] {
             ASSERT_NE(f.Animal(), nullptr);
             EXPECT_EQ(f.Animal()->Name(), "Pig");
             EXPECT_TRUE(f.h.Logged("Assets/GamePrefabs/bath/Animal_1.prefab"));
             EXPECT_EQ(f.m->currentObjectPoints, 3);
             EXPECT_EQ(f.m->currentWaterObjects, 3);
             // its own height below the bottom edge
             EXPECT_FLOAT_EQ(PickerY(f), -dynamic_cast<RectTransform*>(f.Picker())->GetRect().height);
             EXPECT_NEAR(f.m->bathTub->LocalPosition().y, -1.5f, 1e-3);
             EXPECT_NEAR(f.Animal()->GetTransform()->LocalPosition().y, -1, 1e-3);
             EXPECT_FALSE(TapHintShown(f));
             EXPECT_TRUE(DragHintShown(f));  // the first bath shows the soap's hint at once
         }},
        {"every soap point foams and the shower comes in",
         [&] {
             f.Soap(f.SoapPoints());
             f.h.Advance(1.1f);
         },
         [&] {
             EXPECT_TRUE(f.m->foamActionDone);
             EXPECT_EQ(f.m->currentObjectPoints, 0);
             EXPECT_FALSE(DragHintShown(f));
             EXPECT_TRUE(f.At(f.m->soap.Get(), f.m->soapPositions.finalPosition));
             EXPECT_TRUE(f.At(f.m->shower.Get(), f.m->showerPositions.initialPosition));
             EXPECT_TRUE(TapHintShown(f));
         }},
        {"the shower washes the foam and the dirt away; the towel comes in",
         [&] {
             f.Shower();
             f.h.Advance(2.1f);
         },
         [&] {
             EXPECT_TRUE(f.m->showerDone);
             EXPECT_FALSE(TapHintShown(f));
             for (auto* r : f.Animal()->GetComponentsInChildren<ObjectsVisibilityHandler>()) {
                 EXPECT_LE(r->dirtSprite->color.a, 0.f);
                 EXPECT_NEAR(r->waterSprite->color.a, 1.f, 1e-3);
             }
             EXPECT_TRUE(f.At(f.m->shower.Get(), f.m->showerPositions.finalPosition));
             EXPECT_TRUE(f.At(f.m->towel.Get(), f.m->towelPositions.initialPosition));
             EXPECT_TRUE(DragHintShown(f));
         }},
        {"every region is dried and the towel let go: the celebration",
         [&] {
             f.Towel(f.Regions());
             f.h.RunUntil([&] { return f.m->Baths() == 1; }, 5);
         },
         [&] {
             EXPECT_TRUE(f.m->wippingDone);
             auto* handler = f.Animal()->GetComponent<AnimalHandler>();
             EXPECT_FALSE(handler->dirtParent->ActiveSelf());
             EXPECT_TRUE(handler->particleEffect->ActiveSelf());
             EXPECT_TRUE(handler->animator->IsInState(AnimalHandler::BathComplete));
             EXPECT_TRUE(f.At(f.m->towel.Get(), f.m->towelPositions.finalPosition));
             EXPECT_TRUE(f.At(f.m->bathTub.Get(), f.m->bathTubPositions.finalPosition));
             EXPECT_EQ(GameScreenHandler::CelebrationCount(), celebrations + 1);
             EXPECT_EQ(sounds.Count(f.m->firstVictorySound->Name()), 1);
         }},
        {"the celebration's end sends the animal off and brings the picker back",
         [&] { f.h.RunUntil([&] { return f.m->IsChoosing(); }, 5); },
         [&] {
             f.h.Step(2);
             EXPECT_EQ(sounds.Count(f.m->secondVictorySound->Name()), 1);
             EXPECT_EQ(f.Animal(), nullptr);
             EXPECT_FALSE(f.m->foamActionDone || f.m->showerDone || f.m->wippingDone);
             EXPECT_FALSE(f.m->isFirstTime);
             EXPECT_FLOAT_EQ(PickerY(f), f.m->scrollViewEndMovement);
             EXPECT_TRUE(f.At(f.m->bathTub.Get(), f.m->bathTubPositions.initialPosition));
             EXPECT_FALSE(TapHintShown(f));  // a later bath waits before it hints
         }},
        {"three idle seconds later the hand taps on an animal", [&] { f.h.Advance(3.1f); },
         [&] { EXPECT_TRUE(TapHintShown(f)); }},
        {"the next animal's soap hint waits three seconds too",
         [&] {
             f.Choose(3);
             f.h.Advance(0.1f);
         },
         [&] {
             EXPECT_EQ(f.Animal()->Name(), "Duck");
             EXPECT_FALSE(DragHintShown(f));
             f.h.Advance(3.1f);
             EXPECT_TRUE(DragHintShown(f));
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        s.expect();
    }
    EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
}

// Foam needs rubbing: one touch, however long, counts only; a point that foamed never counts
// again; the soap goes back to its place until every point has foamed.
TEST(Bath, EverySoapPointMustFoamAndCountsOnce) {
    BathFixture f;
    f.Choose(0);
    const std::vector<Vector3> points = f.SoapPoints();
    ASSERT_EQ(points.size(), 4u);
    // One long touch on the first point, reached from above the animal.
    const Vector3 lane(points[0].x - 2.4f * f.Unit(), points[0].y + 1.6f * f.Unit(), 0);
    f.Carry(f.m->soap.Get(),
            {Vector3(lane.x, f.m->soap->Position().y, 0), lane, Vector3(points[0].x, lane.y, 0), points[0]},
            1.0f);
    EXPECT_EQ(f.m->currentObjectPoints, 4);
    f.h.Advance(0.6f);
    // Rubbed on and off: it foams, and rubbing it again changes nothing.
    f.Soap({points[0], points[0]});
    EXPECT_EQ(f.m->currentObjectPoints, 3);
    f.h.Advance(0.6f);
    EXPECT_TRUE(f.At(f.m->soap.Get(), f.m->soapPositions.initialPosition));
    f.Soap({points[1], points[2]});
    EXPECT_EQ(f.m->currentObjectPoints, 1);
    EXPECT_FALSE(f.m->foamActionDone);
    f.h.Advance(0.6f);
    EXPECT_TRUE(f.At(f.m->shower.Get(), f.m->showerPositions.finalPosition));
    f.Soap({points[3]});
    f.h.Advance(0.6f);
    EXPECT_TRUE(f.m->foamActionDone);
    EXPECT_EQ(f.m->currentObjectPoints, 0);
    EXPECT_TRUE(f.At(f.m->soap.Get(), f.m->soapPositions.finalPosition));
}

// The shower fades the foam only while held, swishes within one unit of where it hangs, and once
// the foam is gone a new tap on it changes nothing: the towel that came in stays in the child's hand.
TEST(Bath, TheShowerWashesOnlyWhileHeldAndItsLastReleaseCountsOnce) {
    BathFixture f;
    f.Choose(0);
    f.Soap(f.SoapPoints());
    f.h.Advance(1.1f);
    ASSERT_TRUE(f.m->foamActionDone);
    auto* point = f.Animal()->GetComponentsInChildren<AnimalBodyPointsHandler>().front();
    const Vector3 head = f.m->showerSelectionPosition->Position();
    const float x0 = f.m->shower->LocalPosition().x;

    f.finger.DownWorld(head);
    f.h.Step();
    f.h.Advance(0.5f);
    EXPECT_GT(point->time, 0.f);
    // Sideways: a point inside the band moves it, its far edge and beyond do not.
    struct Swish {
        float dx;
        bool moves;
    };
    // The pointer jumps, so that each swish is one drag event at its point.
    for (Swish s : {Swish{-0.95f, true}, Swish{1.01f, false}, Swish{1.6f, false}, Swish{0.6f, true}}) {
        const float before = f.m->shower->LocalPosition().x;
        f.Glide(head, head + Vector3(s.dx * f.Unit(), 0, 0), 1);
        f.h.Advance(0.4f);
        EXPECT_EQ(std::abs(f.m->shower->LocalPosition().x - before) > 0.05f, s.moves) << s.dx;
        EXPECT_LT(std::abs(f.m->shower->LocalPosition().x - x0), 1.f) << s.dx;
    }
    f.finger.UpWorld(head);
    f.h.Step();
    const float paused = point->time;
    f.h.Advance(1.0f);
    EXPECT_FLOAT_EQ(point->time, paused);
    EXPECT_FALSE(f.m->showerDone);

    f.Shower();
    ASSERT_TRUE(f.m->showerDone);
    f.h.Advance(0.5f);
    f.finger.TapWorld(f.m->showerSelectionPosition->Position());  // a toddler taps it again
    f.h.Advance(1.6f);
    ASSERT_TRUE(f.At(f.m->towel.Get(), f.m->towelPositions.initialPosition));
    // Drying while the second tap's 1.5 s would run out.
    f.Towel({f.Regions()[0]}, false);
    f.h.Advance(1.0f);
    EXPECT_FALSE(f.At(f.m->towel.Get(), f.m->towelPositions.initialPosition));
    EXPECT_TRUE(f.m->isObjectDragging);
}

// The shower's rinse and the towel's drying last as long on a fast screen or a slow one as at 60
// frames per second.
TEST(Bath, TheRinseAndTheDryingLastAsLongAtEveryFrameRate) {
    struct Run {
        float frame;
        float rinse = 0, dry = 0;
    };
    std::vector<Run> runs = {{1.f / 60}, {1.f / 30}, {1.f / 144}, {1.f / 240}};
    for (Run& r : runs) {
        BathFixture f(r.frame);
        f.Choose(0);
        f.Soap(f.SoapPoints());
        f.h.Advance(1.1f);
        ASSERT_TRUE(f.m->foamActionDone) << r.frame;
        float start = Time::Now();
        f.Shower();
        ASSERT_TRUE(f.m->showerDone) << r.frame;
        r.rinse = Time::Now() - start;
        f.h.RunUntil([&] { return f.At(f.m->towel.Get(), f.m->towelPositions.initialPosition); }, 5);
        start = Time::Now();
        f.Towel({f.Regions()[0]}, false);
        r.dry = Time::Now() - start;
        std::printf("frame %.4f s: rinse %.2f s, dry %.2f s\n", r.frame, r.rinse, r.dry);
    }
    for (const Run& r : runs) {
        EXPECT_NEAR(r.rinse, runs[0].rinse, 0.25f * runs[0].rinse) << "frame " << r.frame;
        EXPECT_NEAR(r.dry, runs[0].dry, 0.25f * runs[0].dry + 0.1f) << "frame " << r.frame;
    }
}

// The towel dries only while held over a region; let go before the last one it slides back; a
// region dried once never counts again; the last one dried and let go ends the bath, once.
TEST(Bath, EveryRegionMustBeDriedAndCountsOnce) {
    BathFixture f;
    f.Choose(2);
    f.Soap(f.SoapPoints());
    f.h.Advance(1.1f);
    f.Shower();
    f.h.Advance(2.1f);
    const std::vector<Vector3> regions = f.Regions();
    ASSERT_EQ(regions.size(), 2u);
    ASSERT_EQ(f.m->currentWaterObjects, 2);

    f.Towel({regions[0]});
    EXPECT_EQ(f.m->currentWaterObjects, 1);
    f.h.Advance(0.6f);
    EXPECT_TRUE(f.At(f.m->towel.Get(), f.m->towelPositions.initialPosition));
    EXPECT_FALSE(f.m->wippingDone);
    // Over the dry region again, off it and back within a step, then resting there.
    f.Carry(f.m->towel.Get(), {regions[0], regions[0] + Vector3(1.3f * f.Unit(), 0, 0), regions[0]}, 0.02f,
            true);
    f.h.Advance(1.5f);
    f.finger.UpWorld(regions[0]);
    f.h.Step();
    EXPECT_EQ(f.m->currentWaterObjects, 1);
    f.h.Advance(0.6f);
    // Held over the last region without moving, then let go: drying stops at the release.
    f.Carry(f.m->towel.Get(), {regions[1]}, 0.1f);
    EXPECT_EQ(f.m->currentWaterObjects, 1);
    f.h.Advance(1.5f);
    EXPECT_EQ(f.m->currentWaterObjects, 1);

    f.Towel({regions[1]});
    EXPECT_TRUE(f.m->wippingDone);
    f.m->OnBathDone();  // content may call it too: still one celebration
    // Caught on its way out and let go again: it goes out all the same.
    f.h.Step();
    const Vector3 caught = f.m->towel->Position();
    f.Carry(f.m->towel.Get(), {caught + Vector3(-0.5f * f.Unit(), 0.3f * f.Unit(), 0)}, 0.2f);
    EXPECT_TRUE(f.h.RunUntil([&] { return f.At(f.m->towel.Get(), f.m->towelPositions.finalPosition); }, 2));
    ASSERT_TRUE(f.h.RunUntil([&] { return f.m->IsChoosing(); }, 8));
    f.h.Advance(1);
    EXPECT_EQ(f.m->Baths(), 1);
    EXPECT_EQ(f.h.CountLogged("is clean"), 1);
}

// Picker taps: only one animal at a time, and an animal that cannot load leaves the picker ready.
TEST(Bath, ThePickerTakesOneAnimalAndSurvivesAMissingOne) {
    {
        BathFixture f;
        f.TapAnimal(0);
        f.TapAnimal(3);
        f.h.Advance(2);
        EXPECT_EQ(f.m->animalParent->ChildCount(), 1);
        EXPECT_EQ(f.Animal()->Name(), "Cow");
    }
    BathFixture g;
    g.m->NewAnimal("bath/Animal_99");
    g.h.Advance(1);
    EXPECT_TRUE(g.h.Logged("no animal to bathe at '/bath/Animal_99.prefab'"));
    EXPECT_EQ(g.Animal(), nullptr);
    EXPECT_TRUE(g.m->IsChoosing());
    g.Choose(2);
    ASSERT_NE(g.Animal(), nullptr);
    EXPECT_EQ(g.Animal()->Name(), "Dog");
}

// The animal's parts hear the shower and the celebration through static events; once the animal
// is gone (the child left, or it was replaced) raising them must reach nothing of it.
TEST(Bath, AnAnimalThatIsGoneHearsNoMoreShowerNorCelebration) {
    BathFixture f;
    f.Choose(0);
    f.Soap(f.SoapPoints());
    f.h.Advance(1.1f);
    ASSERT_TRUE(f.m->foamActionDone);
    Destroy(f.Animal());
    f.h.Step(2);
    f.Shower(1);
    BathTheAnimalManager::AfterBathCompletion.Invoke();
    f.h.Step(2);
    EXPECT_FALSE(f.m->showerDone);
    EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
}

TEST(Bath, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Bath", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("BathAutoplay: a wrong move"), 1);
    EXPECT_EQ(h.CountLogged("is clean"), 1);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
