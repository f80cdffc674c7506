/*
 * Exercises a carousel of pictures in which two kinds, fruit_01 and fruit_02, are targets with a
 * bowl each. Pressing a target sends it to its bowl and lowers that bowl's count; with both at
 * zero a wait begins, then the bowls leave, the animal dances, and the end of the dance starts the
 * next game. Most tests press pictures directly through the fixture and let time pass, while those
 * about overlaps, the animal and the bowls use a real finger and raycasts. Smaller scenes built by
 * hand check the orbit and the deal on a tiny ring, and the autoplayer runs the booted app.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "../ActivityFixture.h"
#include "autoplay/AutoplayFinger.h"
#include "autoplay/Autoplayer.h"
#include "minigames/spinner/AnimationsHandler.h"
#include "minigames/spinner/CarouselOrbit.h"
#include "minigames/spinner/RotateObject.h"
#include "minigames/spinner/SpinnerWheelManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/EventSystem.h"
#include "shell/gamehost/GameScreenHandler.h"

namespace {
// Loads the activity and announces the reveal itself, as the bowls and pictures wait on that
// event. The 0.6 s afterwards is not yet enough for the tests that need the bowls in place, which
// wait longer.
struct SpinnerFixture : ActivityFixture {
    SpinnerWheelManager* m = nullptr;
    SpinnerFixture() : ActivityFixture("templates/Spinner.json") {
        m = SpinnerWheelManager::Instance();
        GameScreenHandler::OnSceneReveal.Invoke();
        h.Advance(0.6f);
    }
    // Returns the pictures of one kind in the order they were dealt. It is a snapshot of the
    // present game, so take it anew after a restart.
    std::vector<RotateObject*> Pictures(int kind) const {
        std::vector<RotateObject*> out;
        for (auto& o : m->fruits_Object)
            if (auto* p = o->GetComponent<RotateObject>(); p->spriteIndex == kind) out.push_back(p);
        return out;
    }
    // Gives the first picture that is neither target, or null when the deal holds targets only.
    RotateObject* Other() const {
        for (auto& o : m->fruits_Object)
            if (auto* p = o->GetComponent<RotateObject>(); p->spriteIndex != SpinnerWheelManager::fruit_01 &&
                                                           p->spriteIndex != SpinnerWheelManager::fruit_02)
                return p;
        return nullptr;
    }
    // The press itself: pictures overlap as they turn, and which one a finger reaches is the
    // autoplay's business (tested from the splash below).
    static void Press(RotateObject* p) {
        // A blank event will do, since the handler is called on the chosen picture and no raycast
        // has to find it.
        PointerEventData e;
        p->OnPointerDown(e);
    }
    std::string Label(int bowl) const {
        return (bowl == 1 ? m->spriteCountText_01 : m->spriteCountText_02)->text;
    }
    // Reads the animal selected at the time of the call, so after a restart it reports on the next
    // animal.
    std::string AnimalState() const {
        return m->currentSelectedAnimal->GetComponent<AnimationsHandler>()->animalAnimtor->CurrentStateName();
    }
};
}  // namespace

// A whole game in the order a child may tap, then the restart its victory clip brings: the
// victory waits 2 s after the last landing and comes once, whatever the order of the bowls.
TEST(Spinner, FromTheFirstTapToTheCelebrationAndTheNextGame) {
    enum class Order { FirstBowlFirst, SecondBowlFirst, Alternating };
    for (Order order : {Order::FirstBowlFirst, Order::SecondBowlFirst, Order::Alternating}) {
        // Different seeds deal different numbers of targets, which changes how long the tapping
        // lasts and which bowl empties last.
        for (uint64_t seed : {3u, 8u}) {
            Random::InitState(seed);
            SpinnerFixture f;
            const std::string where =
                "order " + std::to_string(static_cast<int>(order)) + ", seed " + std::to_string(seed);
            // Kept to compare with the next game's animal, and read again then: an animal that
            // leaves is switched off, not destroyed.
            SceneObject* firstAnimal = f.m->currentSelectedAnimal.Get();
            auto one = f.Pictures(SpinnerWheelManager::fruit_01),
                 two = f.Pictures(SpinnerWheelManager::fruit_02);
            std::vector<RotateObject*> taps;
            if (order == Order::FirstBowlFirst) taps = one, taps.insert(taps.end(), two.begin(), two.end());
            if (order == Order::SecondBowlFirst) taps = two, taps.insert(taps.end(), one.begin(), one.end());
            if (order == Order::Alternating)
                for (size_t i = 0; i < std::max(one.size(), two.size()); ++i) {
                    // Once the shorter list runs out the longer one goes on alone. With three
                    // pictures of the first kind and one of the second, the order is one, two,
                    // one, one.
                    if (i < one.size()) taps.push_back(one[i]);
                    if (i < two.size()) taps.push_back(two[i]);
                }
            // The presses come 0.1 s apart, less than a flight takes, so several pictures are in
            // the air together and the last landing decides when the wait begins.
            for (RotateObject* p : taps) {
                SpinnerFixture::Press(p);
                f.h.Advance(0.1f);
            }
            // A span of time to let pass and what must be true at its end. Unlike the taps before
            // it, a step does nothing to the game.
            struct Step {
                float advance;
                const char* what;
                std::function<bool()> holds;
            };
            // Times add up from the last press, which is itself followed by 0.1 s. The first check
            // falls at 0.6 s, the second at 2.4 s and the third at 2.65 s. With a wait of 2 s, the
            // last landing therefore has to come between about 0.4 and 0.6 s after its press. A
            // change to the flight or the wait needs these numbers worked out again.
            const std::vector<Step> timeline = {
                {0.5f, "every picture landed, both bowls at 0",
                 [&] {
                     return f.m->noOfFruit_1 == 0 && f.m->noOfFruit_2 == 0 && f.Label(1) == "0" &&
                            f.Label(2) == "0";
                 }},
                {1.8f, "nothing yet just before 2 s after the last landing",
                 [&] {
                     // The first bowl rests at x -1.3. The collider that switches masking is still
                     // on, as the celebration has not begun.
                     return f.m->Victories() == 0 && f.m->colliderForChangingObjectMaking->ActiveSelf() &&
                            std::fabs(f.m->bowl_01->LocalPosition().x + 1.3f) < 1e-3f;
                 }},
                {0.25f, "2 s after it the bowls leave",
                 [&] { return f.m->bowl_01->LocalPosition().x < -1.35f; }},
                {0.6f, "the bowls went, the animal jumped: victory",
                 [&] {
                     // Four things must have come together by now: one victory counted, masking
                     // off, the first bowl out at x -9 and the animal at scale 0.8 in its victory
                     // state.
                     return f.m->Victories() == 1 && !f.m->colliderForChangingObjectMaking->ActiveSelf() &&
                            f.AnimalState() == AnimationsHandler::victoryAniamiton &&
                            std::fabs(f.m->bowl_01->LocalPosition().x + 9) < 1e-3f &&
                            std::fabs(f.m->currentSelectedAnimal->GetTransform()->LocalScale().x - 0.8f) <
                                1e-3f;
                 }},
                {3.2f, "the dance ends the game; a new one with the next animal",
                 [&] {
                     // The victory count stays at 1 while the game count reaches 2, which shows
                     // that a single victory led to the new game.
                     return f.m->Victories() == 1 && f.m->Games() == 2 && f.m->currentSelectedAnimal &&
                            f.m->currentSelectedAnimal.Get() != firstAnimal && !firstAnimal->ActiveSelf() &&
                            f.m->noOfFruit_1 > 0 && f.m->noOfFruit_2 > 0 && f.m->currentTuto;
                 }},
                {1.5f, "everything back in place, turning, masking on",
                 [&] {
                     // Starts true and is cleared by any picture that stands still or hangs
                     // somewhere other than under the carousel's parent.
                     bool turning = true;
                     for (auto& o : f.m->fruits_Object)
                         turning &= o->GetComponent<RotateObject>()->isRotate &&
                                    o->GetTransform()->Parent() == f.m->fruitParent.Get();
                     return turning && f.m->colliderForChangingObjectMaking->ActiveSelf() &&
                            std::fabs(f.m->bowl_01->LocalPosition().x + 1.3f) < 1e-3f &&
                            std::fabs(f.m->currentSelectedAnimal->GetTransform()->LocalPosition().y - 1.1f) <
                                1e-3f &&
                            f.AnimalState() == AnimationsHandler::idleAnimation;
                 }},
            };
            for (const Step& s : timeline) {
                // The order and the seed go into the message because the same steps run for six
                // combinations.
                f.h.Advance(s.advance);
                EXPECT_TRUE(s.holds()) << where << ": " << s.what;
            }
            EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
        }
    }
}

// What the bowls count: the carousel's pictures of each target, the first one landing exactly
// on the bowl's area and the next ones scattered about it, each above the last.
TEST(Spinner, TheBowlsCountTheirPicturesAsTheyLand) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        SpinnerFixture f;
        ASSERT_EQ(f.m->fruits_Object.size(), 12u);
        std::set<int> dealt;
        for (size_t i = 0; i < f.m->fruits_Object.size(); ++i) {
            auto* p = f.m->fruits_Object[i]->GetComponent<RotateObject>();
            // Of the twelve pictures the first nine are drawn at order 12 and the last three at
            // order 5.
            EXPECT_EQ(p->SortingOrderOfSprite(), i < 9 ? 12 : 5) << i;
            EXPECT_NE(std::find(f.m->indexList.begin(), f.m->indexList.end(), p->spriteIndex),
                      f.m->indexList.end());
            dealt.insert(p->spriteIndex);
        }
        // Nine different kinds are on offer, and the deal draws the twelve pictures from them, so
        // some kind has to appear more than once.
        EXPECT_EQ(std::set<int>(f.m->indexList.begin(), f.m->indexList.end()).size(), 9u) << seed;
        // fruitsIndex has to hold exactly the kinds that are on the carousel. A kind that was not
        // dealt would give a bowl nothing to collect if it became a target.
        EXPECT_EQ(std::set<int>(f.m->fruitsIndex.begin(), f.m->fruitsIndex.end()), dealt) << seed;
        // The two targets must differ, or a pressed picture would belong to both bowls.
        ASSERT_NE(SpinnerWheelManager::fruit_01, SpinnerWheelManager::fruit_02) << seed;
        auto one = f.Pictures(SpinnerWheelManager::fruit_01);
        EXPECT_EQ(f.m->noOfFruit_1, static_cast<int>(one.size()));
        EXPECT_EQ(f.Label(1), std::to_string(one.size()));
        EXPECT_EQ(f.Label(2), std::to_string(f.Pictures(SpinnerWheelManager::fruit_02).size()));

        const Vector3 area = f.m->bowlArea_01->GetTransform()->Position();
        // Only the first bowl is filled. The second keeps its count, so no victory starts in the
        // middle of these checks.
        for (size_t k = 0; k < one.size(); ++k) {
            SpinnerFixture::Press(one[k]);
            EXPECT_FALSE(one[k]->isRotate);
            // In flight the picture is on the Selection layer, and after landing it returns to
            // Default.
            EXPECT_EQ(one[k]->objcectSprite->sortingLayerName, "Selection");
            // The order within the bowl grows with each press: 2 for the first picture, 3 for the
            // second, so a later one lies on top.
            EXPECT_EQ(one[k]->SortingOrderOfSprite(), static_cast<int>(k) + 2);
            f.h.Advance(0.6f);
            // With three pictures the count goes 2, 1, 0 over the passes.
            EXPECT_EQ(f.m->noOfFruit_1, static_cast<int>(one.size() - k - 1)) << seed;
            EXPECT_EQ(f.Label(1), std::to_string(one.size() - k - 1));
            EXPECT_EQ(one[k]->objcectSprite->sortingLayerName, "Default");
            // Both points are taken into the bowl's own space, so the scatter of up to 0.4 is
            // measured in the bowl's units and along its axes.
            const Vector3 at = f.m->bowl_01->InverseTransformPoint(one[k]->GetTransform()->Position());
            const Vector3 centre = f.m->bowl_01->InverseTransformPoint(area);
            if (k == 0) {
                EXPECT_NEAR(glm::length(at - centre), 0, 1e-3) << seed;
            } else {
                // The scatter is sideways only. The height has to stay that of the bowl's area.
                EXPECT_LE(std::fabs(at.x - centre.x), 0.4f + 1e-3f);
                EXPECT_NEAR(at.y, centre.y, 1e-3);
            }
            // Landed: another tap does nothing.
            SpinnerFixture::Press(one[k]);
            f.h.Step();
            EXPECT_EQ(f.m->noOfFruit_1, static_cast<int>(one.size() - k - 1));
        }
    }
}

// A picture that belongs in neither bowl shakes and turns on; the bowls do not count it.
TEST(Spinner, AWrongTapShakesThePictureAndItTurnsOn) {
    Random::InitState(5);
    SpinnerFixture f;
    RotateObject* wrong = f.Other();
    ASSERT_NE(wrong, nullptr);
    int raised = 0;
    // Counts how often the wrong click event is raised, which has to be once for one press.
    wrong->onWrongClick.AddListener([&raised] { ++raised; });
    const int before = f.m->noOfFruit_1 + f.m->noOfFruit_2;
    SpinnerFixture::Press(wrong);
    // Four frames leave the shake in full swing for the tilt check below.
    f.h.Step(4);
    EXPECT_EQ(raised, 1);
    // A target stops turning when pressed. A wrong picture must keep turning and stay under the
    // carousel's parent.
    EXPECT_TRUE(wrong->isRotate);
    EXPECT_EQ(wrong->GetTransform()->Parent(), f.m->fruitParent.Get());
    EXPECT_EQ(f.m->noOfFruit_1 + f.m->noOfFruit_2, before);
    // Swinging about its facing axis, then upright again.
    auto tilt = [wrong] {
        // The picture always turns towards the camera, so its tilt cannot be read from plain
        // angles. This builds the untilted rotation facing the camera at (0, 0, -10) and measures
        // the angle between its up direction and the picture's own. The cosine is capped at 1,
        // since rounding may push it slightly above and acos would then give NaN.
        const Vector3 toCamera = glm::normalize(Vector3(0, 0, -10) - wrong->GetTransform()->Position());
        const Vector3 upright = glm::quatLookAtLH(toCamera, Vector3(0, 1, 0)) * Vector3(0, 1, 0);
        return glm::degrees(std::acos(std::min(1.f, glm::dot(upright, wrong->GetTransform()->Up()))));
    };
    EXPECT_GT(tilt(), 3.f);
    f.h.Advance(0.6f);
    EXPECT_LT(tilt(), 0.5f);
}

// The masking colliders at the ring's sides decide whether the animal hides a picture.
TEST(Spinner, ThePicturesGoBehindTheAnimalAndComeOutInFront) {
    SpinnerFixture f;
    RotateObject* p = f.m->fruits_Object.front()->GetComponent<RotateObject>();
    // A collider made by hand lets the trigger handler be called with a chosen tag, without
    // waiting for the ring to bring a picture there.
    SceneObject* side = SceneObject::Create("Side");
    auto* box = side->AddComponent<BoxCollider2D>();
    struct Case {
        const char* tag;
        SpriteMaskInteraction before, after;
    };
    // The right side hides a visible picture and the left side shows a hidden one. Any other tag
    // has to leave the state alone, which is tried from both states.
    const Case cases[] = {
        {"RightCollider", SpriteMaskInteraction::None, SpriteMaskInteraction::VisibleOutsideMask},
        {"LeftCollider", SpriteMaskInteraction::VisibleOutsideMask, SpriteMaskInteraction::None},
        {"Untagged", SpriteMaskInteraction::VisibleOutsideMask, SpriteMaskInteraction::VisibleOutsideMask},
        {"Untagged", SpriteMaskInteraction::None, SpriteMaskInteraction::None},
    };
    for (const Case& c : cases) {
        side->SetTag(c.tag);
        // Each case sets its own starting state, so none depends on the one before it.
        p->ChangeSpriteInteractionLayer(c.before);
        p->OnTriggerEnter2D(box);
        EXPECT_EQ(p->objcectSprite->maskInteraction, c.after) << c.tag;
    }
    // And in the carousel itself: within one turn every picture has been in front and behind.
    std::vector<std::set<SpriteMaskInteraction>> seen(f.m->fruits_Object.size());
    // These 480 frames make one full turn at 45 degrees per 60 frames, the speed used in the orbit
    // test below.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        f.h.Step();
        for (size_t i = 0; i < seen.size(); ++i)
            seen[i].insert(
                f.m->fruits_Object[i]->GetComponent<RotateObject>()->objcectSprite->maskInteraction);
    }
    // Two different states seen means the picture was both masked and unmasked during the turn.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].size(), 2u) << i;
}

// A tap where a picture rides over the animal's face: behind the animal (masked out there) the
// picture must not take it, the animal giggles and the picture turns on; in front it takes it.
TEST(Spinner, ATapOnTheAnimalNeverReachesAPictureHiddenBehindIt) {
    Random::InitState(6);
    SpinnerFixture f;
    SceneObject* face = f.m->currentSelectedAnimal->GetTransform()->Find("Body/Face")->Owner();
    auto* faceCollider = face->GetComponent<Collider2D>();
    // The first moment a picture of either side stands on the face, and the point where it does.
    auto onTheFace = [&](bool behind, Vector3& at) -> RotateObject* {
        // The game moves on one frame after each scan, up to 600 frames. The point in at is
        // overwritten along the way and means something only when a picture is returned.
        for (int frame = 0; frame < 10 * 60; ++frame, f.h.Step())
            for (auto& o : f.m->fruits_Object) {
                auto* p = o->GetComponent<RotateObject>();
                const bool hidden =
                    p->objcectSprite->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask;
                // Passes over pictures that have stopped turning and those on the other side of
                // the animal.
                if (!p->isRotate || hidden != behind) continue;
                at = o->GetTransform()->Position();
                const auto hits = Physics2D::OverlapPointAll({at.x, at.y}, Physics2D::AllLayers);
                const auto has = [&hits](Collider2D* c) {
                    return std::find(hits.begin(), hits.end(), c) != hits.end();
                };
                // Both colliders must lie under the point. Otherwise the raycast below would have
                // no choice to make and the test would prove nothing.
                if (has(faceCollider) && has(o->GetComponent<Collider2D>())) return p;
            }
        return nullptr;
    };
    // The hidden picture comes first and the visible one is looked for later in the same running
    // game.
    for (bool behind : {true, false}) {
        Vector3 at;
        RotateObject* p = onTheFace(behind, at);
        ASSERT_NE(p, nullptr) << "behind " << behind;
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(AutoplayFinger::ScreenOf(at), hits);
        ASSERT_FALSE(hits.empty());
        // The front hit is the one that gets the press: the face when the picture is behind, the
        // picture when it is in front.
        EXPECT_EQ(hits.front().gameObject.Get(), behind ? face : p->Owner()) << "behind " << behind;
        // The visible picture is checked by raycast only. Pressing it would send it off or shake
        // it, which other tests cover.
        if (!behind) continue;
        int shaken = 0;
        p->onWrongClick.AddListener([&shaken] { ++shaken; });
        const int left = f.m->noOfFruit_1 + f.m->noOfFruit_2;
        // Down and up each get a frame of their own, so the game sees a press and then a release.
        f.finger.DownWorld(at);
        f.h.Step();
        f.finger.UpWorld(at);
        f.h.Step();
        EXPECT_EQ(f.AnimalState(), "Spinner_Tickle");
        // Two checks are needed because the picture may be of any kind: a target that took the tap
        // would stop turning, and another would raise the wrong click event.
        EXPECT_TRUE(p->isRotate);
        EXPECT_EQ(shaken, 0);
        EXPECT_EQ(f.m->noOfFruit_1 + f.m->noOfFruit_2, left);
    }
}

// The carousel's motion: a turn about the parent's up axis at a constant radius, facing the camera.
TEST(Spinner, APictureOrbitsItsCarouselAndFacesTheCamera) {
    ActivityFixture f("templates/TestActivity.json");
    SceneObject* ring = SceneObject::Create("Ring");
    ring->GetTransform()->SetPosition({1, 2, 0});
    // The tilt and the offset set the ring's axes apart from the world's. A turn about the world's
    // up axis would move the picture off the ring's plane, and its local y would not stay 0.
    ring->GetTransform()->SetLocalEulerAngles({-20, 0, 0});
    SceneObject* pic = SceneObject::Create("Picture");
    pic->GetTransform()->SetParent(ring->GetTransform(), false);
    pic->GetTransform()->SetLocalPosition({0, 0, -2});
    // Sixty steps of -0.75 degrees make -45. From (0, 0, -2) the picture reaches about (1.41, 0,
    // -1.41) in the ring's space, so atan2(1.41, 1.41) gives the 45 degrees expected below.
    for (int i = 0; i < 60; ++i) OrbitAndFaceCamera(pic->GetTransform(), -45.f / 60);
    const Vector3 local = pic->GetTransform()->LocalPosition();
    EXPECT_NEAR(glm::length(local), 2, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    // -45 degrees about y from straight in front.
    EXPECT_NEAR(std::atan2(local.x, -local.z), glm::radians(45.f), 1e-3);
    const Vector3 forward = pic->GetTransform()->Rotation() * Vector3(0, 0, 1);
    const Vector3 toCamera = glm::normalize(Vector3(0, 0, -10) - pic->GetTransform()->Position());
    // Both directions have length 1, so a product of 1 means that the picture's forward axis
    // points straight at the camera.
    EXPECT_NEAR(glm::dot(forward, toCamera), 1, 1e-4);
}

// Animals come in order and cycle; a lone animal must stay through its own exit.
TEST(Spinner, AnimalsTakeTurnsAndALoneAnimalStays) {
    SpinnerFixture f;
    std::vector<SceneObject*> animals;
    for (auto& a : f.m->animalOjbects) animals.push_back(a.Get());
    ASSERT_EQ(animals.size(), 3u);
    EXPECT_EQ(f.m->currentSelectedAnimal.Get(), animals[0]);
    // Animal 0 is up at the start, so ending four games brings 1, 2, 0 and 1. The third shows the
    // wrap from the last animal to the first.
    for (int game : {1, 2, 0, 1}) {
        f.m->EndTheGame();
        f.h.Advance(0.5f);
        EXPECT_EQ(f.m->currentSelectedAnimal.Get(), animals[static_cast<size_t>(game)]);
        for (size_t i = 0; i < animals.size(); ++i)
            EXPECT_EQ(animals[i]->ActiveSelf(), i == static_cast<size_t>(game)) << game << " " << i;
    }
    // Animal 1 is on stage when the list is cut down to animal 0. The first end of game therefore
    // still changes animals, and only the second has the same one leave and return.
    f.m->animalOjbects.resize(1);
    f.m->EndTheGame();
    f.h.Advance(1.2f);
    ASSERT_EQ(f.m->currentSelectedAnimal.Get(), animals[0]);
    f.m->EndTheGame();  // the animal leaving is the one coming back
    f.h.Advance(1.2f);
    EXPECT_EQ(f.m->currentSelectedAnimal.Get(), animals[0]);
    EXPECT_TRUE(animals[0]->ActiveSelf());
    // One hand per game, however many games.
    int hands = 0;
    for (auto& o : f.m->fruits_Object)
        for (int c = 0; c < o->GetTransform()->ChildCount(); ++c) ++hands;
    // Six games have been ended by now. The hand is the only child a picture may have, so one left
    // behind by an earlier game would raise this count.
    EXPECT_EQ(hands, 1);
}

// The animal giggles when tapped while it waits; a tap during its dance must not cut the dance
// short, since the dance's end is what starts the next game.
TEST(Spinner, TheAnimalGigglesButNeverStopsItsDance) {
    Random::InitState(4);
    SpinnerFixture f;
    // Taps the animal's face where nothing covers it. Passing pictures may take the tap, so nine
    // points around the face are tried in each of up to 240 frames, and the finger goes down only
    // where the raycast puts the face in front. Returns false if no such point turned up, which
    // keeps a missed tap from passing for an ignored one.
    auto tapAnimal = [&f]() -> bool {
        // Looked up on each call, since the selected animal may have changed.
        SceneObject* face = f.m->currentSelectedAnimal->GetTransform()->Find("Body/Face")->Owner();
        const Vector3 c = face->GetTransform()->Position();
        std::vector<RaycastResult> hits;
        for (int tries = 0; tries < 240; ++tries, f.h.Step())
            for (float dx : {0.f, -0.5f, 0.5f})
                for (float dy : {0.8f, 0.f, -0.6f}) {
                    const Vector3 p = c + Vector3(dx, dy, 0);
                    hits.clear();
                    EventSystem::RaycastAll(AutoplayFinger::ScreenOf(p), hits);
                    if (hits.empty() || hits.front().gameObject.Get() != face) continue;
                    f.finger.DownWorld(p);
                    f.h.Step();
                    f.finger.UpWorld(p);
                    f.h.Step();
                    return true;
                }
        return false;
    };
    ASSERT_TRUE(tapAnimal());
    EXPECT_EQ(f.AnimalState(), "Spinner_Tickle");
    // The giggle has to end by itself and lead back to the idle state.
    f.h.Advance(0.8f);
    EXPECT_EQ(f.AnimalState(), AnimationsHandler::idleAnimation);

    // These presses all come in the same frame, so the landings are not spread out as in the whole
    // game test.
    for (int kind : {SpinnerWheelManager::fruit_01, SpinnerWheelManager::fruit_02})
        for (RotateObject* p : f.Pictures(kind)) SpinnerFixture::Press(p);
    // Covers the flight, the 2 s wait and the bowls leaving, so the dance has begun but is not
    // over.
    f.h.Advance(3.2f);
    ASSERT_EQ(f.m->Victories(), 1);
    ASSERT_TRUE(tapAnimal());
    // The tap did reach the face, and the state is still the victory one.
    EXPECT_EQ(f.AnimalState(), AnimationsHandler::victoryAniamiton);
    f.h.Advance(3.f);
    // The second game shows that the dance ran to its end.
    EXPECT_EQ(f.m->Games(), 2);
}

// A tap on a bowl or its sign pops the sign, and counts nothing.
TEST(Spinner, ABowlAnswersATap) {
    SpinnerFixture f;
    f.h.Advance(1.f);  // the bowls are in
    // Both bowls go through the same steps, and the first sign is back at rest before the second
    // is tapped.
    for (Transform* bowl : {f.m->bowl_01.Get(), f.m->bowl_02.Get()}) {
        Animator* sign = bowl->Find("Sign")->Owner()->GetComponent<Animator>();
        const int left = f.m->noOfFruit_1 + f.m->noOfFruit_2;
        const Vector3 at = bowl->Find("Sign")->Position();
        f.finger.DownWorld(at);
        f.h.Step();
        f.finger.UpWorld(at);
        f.h.Step();
        EXPECT_EQ(sign->CurrentStateName(), "Pop") << bowl->Owner()->Name();
        EXPECT_EQ(f.m->noOfFruit_1 + f.m->noOfFruit_2, left);
        f.h.Advance(0.5f);
        EXPECT_EQ(sign->CurrentStateName(), "Still");
    }
}

// A restart in the middle of the celebration's wait must not carry that victory into the new game.
TEST(Spinner, ARestartDuringTheCelebrationStartsClean) {
    Random::InitState(2);
    SpinnerFixture f;
    for (int kind : {SpinnerWheelManager::fruit_01, SpinnerWheelManager::fruit_02})
        for (RotateObject* p : f.Pictures(kind)) SpinnerFixture::Press(p);
    // The landings are over after about 0.6 s, so the restart falls inside the 2 s wait that
    // follows them.
    f.h.Advance(1.0f);
    f.m->EndTheGame();
    // The dropped victory would have come within this time, so a count of 0 shows that it was
    // cancelled and not just late.
    f.h.Advance(4.f);
    EXPECT_EQ(f.m->Victories(), 0);
    EXPECT_TRUE(f.m->colliderForChangingObjectMaking->ActiveSelf());
    // The second bowl rests at x 1.3, the mirror of the first one's -1.3, and has to be there for
    // the new game.
    EXPECT_NEAR(f.m->bowl_02->LocalPosition().x, 1.3f, 1e-3);
    EXPECT_GT(f.m->noOfFruit_1, 0);
}

// A carousel too small for two kinds of picture must not draw forever: it logs and offers no
// bowl; with two slots there are always two different targets.
TEST(Spinner, ASmallCarouselStillEndsItsDraws) {
    // One slot cannot hold two kinds of picture and two slots just can, so these are the sizes on
    // either side of the limit.
    for (int slots : {1, 2}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Random::InitState(seed);
            ActivityFixture f("templates/TestActivity.json");
            SceneObject* root = SceneObject::Create("Spin");
            SceneObject* ring = SceneObject::Create("Ring");
            ring->GetTransform()->SetParent(root->GetTransform(), false);
            // The manager is put together by hand on a plain activity. Its parent, template, atlas
            // and slots must be set before the first frame runs, as the deal needs them.
            auto* m = root->AddComponent<SpinnerWheelManager>();
            m->fruitParent = ring->GetTransform();
            m->FruitTemplate = {"templates/spinner/Picture.json",
                                Template::Load("templates/spinner/Picture.json")};
            m->objectAtlas = "art/spinner/objects";
            for (int i = 0; i < slots; ++i) {
                SceneObject* slot = SceneObject::Create("Slot" + std::to_string(i));
                slot->GetTransform()->SetParent(ring->GetTransform(), false);
                slot->GetTransform()->SetLocalPosition({static_cast<float>(i), 0, -1});
                m->fruitsPositions.emplace_back(slot->GetTransform());
            }
            f.h.Step(2);
            ASSERT_EQ(m->fruits_Object.size(), static_cast<size_t>(slots));
            if (slots == 1) {
                // The targets are static and outlive a game, so the manager has to write -1 here
                // and not leave the kinds of an earlier one.
                EXPECT_EQ(SpinnerWheelManager::fruit_01, -1);
                EXPECT_EQ(f.h.CountLogged("fewer than two kinds"), 1);
            } else {
                EXPECT_EQ(m->fruitsIndex.size(), 2u) << seed;
                EXPECT_NE(SpinnerWheelManager::fruit_01, SpinnerWheelManager::fruit_02) << seed;
                // Two slots with two different kinds means one picture for each bowl.
                EXPECT_EQ(m->noOfFruit_1 + m->noOfFruit_2, 2) << seed;
            }
        }
    }
}

// The deal decides how many pictures belong in the bowls, so the log is asked for at least two.
// The wrong picture is tried exactly once.
TEST(Spinner, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Spinner", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("SpinnerAutoplay: a wrong picture"), 1);
    EXPECT_GE(h.CountLogged("to its bowl"), 2);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
