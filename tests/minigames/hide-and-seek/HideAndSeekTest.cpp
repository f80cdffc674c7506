/*
 * Opens the hide and seek activity in the game scene and plays it with a simulated finger or
 * direct calls, then compares counters, positions and sounds with what should hold. HideVisit does
 * the opening and finds the manager, and the tests then advance the clock through its app and read
 * the manager and the current set. HeldLoad stands in for the manager's loader where a test must
 * decide when a load ends. The final test starts from a plain harness instead and lets the
 * autoplayer do the whole trip.
 */
#include <gtest/gtest.h>

#include <functional>

#include "autoplay/Autoplayer.h"
#include "framework/GameScenes.h"
#include "minigames/hide-and-seek/ChangeSortingOrderHandler.h"
#include "minigames/hide-and-seek/HiddenCharacterScript.h"
#include "minigames/hide-and-seek/HideAndSeekManager.h"
#include "minigames/hide-and-seek/SetOwnScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/SortingGroup.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/selection/CategoryManager.h"
#include "support/FrameworkApp.h"

namespace {
// Hide and seek in the game scene as the selection screen opens it, over the real framework.
struct HideVisit {
    // Declared first, so it is built before the other members and destroyed after them; the
    // constructor body already needs it running.
    FrameworkApp app;
    bool revealed = false;
    HideAndSeekManager* m = nullptr;

    // The reveal listener is added before the scene switch, since a reveal that came earlier would
    // be missed and the wait would run out. It keeps this, so a visit must stay at one address.
    // Failures are reported with EXPECT because GoogleTest's fatal assertions cannot be used in a
    // constructor; that is why the tests check m themselves before they go on.
    HideVisit() {
        CategoryManager::SelectedCategory = "Hide and seek";
        GameScreenHandler::OnSceneReveal.AddListener([this] { revealed = true; });
        ShellServices::SwitchSceneAndWait(GameScenes::GameScene);
        EXPECT_TRUE(app.h.RunUntil([this] { return revealed; }, 10));
        SceneObject* root =
            GameScreenHandler::Instance() ? GameScreenHandler::Instance()->Activity() : nullptr;
        m = root ? root->GetComponent<HideAndSeekManager>() : nullptr;
        EXPECT_NE(m, nullptr);
        if (m) {
            EXPECT_TRUE(app.h.RunUntil([this] { return static_cast<bool>(m->currentSet); }, 2));
        }
    }
    // Looks the script up afresh at each call, so the answer changes as soon as the manager moves
    // on to another set. Needs m to be set; gives null while there is no current set.
    HiddenCharacterScript* Hidden() const {
        return m->currentSet ? m->currentSet->GetComponent<HiddenCharacterScript>() : nullptr;
    }
    // Steps after the press and again after the release, so the two are handled in separate
    // frames.
    void Tap(Vector3 world) {
        app.finger.DownWorld(world);
        app.h.Step();
        app.finger.UpWorld(world);
        app.h.Step();
    }
    // Aims at where the animal is at the moment of the call, which also works while it runs or its
    // set slides. A current set must exist.
    void TapAnimal() { Tap(Hidden()->characterTransform->Position()); }
    // The landscape beside the animal, towards the middle of the set.
    Vector3 Beside() const {
        // The offset points from the animal towards the set's middle and grows with the set's
        // scale. With the set at x 0 and scale 1, an animal at x 2 gives a tap at -1, and one at
        // -2 gives 1; an animal exactly in the middle gets the offset to the right.
        Transform* set = Hidden()->GetTransform();
        Vector3 animal = Hidden()->characterTransform->Position();
        return animal + Vector3((animal.x > set->Position().x ? -3.f : 3.f) * set->LossyScale().x, 0, 0);
    }
    // A move may sound as a hop or as a scurry, so both clips are added up and the total counts
    // moves whichever was played.
    int Hops() const { return app.audio.Count("hop") + app.audio.Count("scurry"); }
    bool HandShown() const { return m->handTutorial && m->handTutorial->ActiveInHierarchy(); }
    // Finds the current set's animal by calling what a tap calls, with the moves in between.
    void Find() {
        // The 0.6 s lets a move finish before the next call, as a tap during a move is ignored. A
        // set with two places takes three calls: two moves, then the find. The limit of 8 ends the
        // loop if the find never comes, so callers check isFound where it matters. On return 0.6 s
        // have already passed since the find.
        for (int i = 0; i < 8 && Hidden() && !Hidden()->isFound; ++i) {
            Hidden()->OnClick_HiddenCharacter();
            app.h.Advance(0.6f);
        }
    }
};

// An asset load the test finishes by hand: later, or never, or as a failure.
struct HeldLoad {
    // Shared with the handle the test passes to the manager, so whatever is set here is what the
    // manager sees.
    std::shared_ptr<AssetOperation> op = std::make_shared<AssetOperation>();
    // Status, result and the done flag are set before completed is invoked, because listeners read
    // them from inside that call. A template that cannot be read turns the load into a failed one
    // with no result.
    void Finish(const std::string& templatePath) {
        std::shared_ptr<const Template> t = Template::Load(templatePath);
        op->status = t ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
        if (t) op->results.push_back(std::const_pointer_cast<Template>(t));
        op->done = true;
        op->completed.Invoke();
    }
    void Fail() {
        op->status = AsyncOperationStatus::Failed;
        op->done = true;
        op->completed.Invoke();
    }
};
}  // namespace

// A whole set as a child plays it, row by row: what the finger does, how long the test then
// waits, and what must hold after it.
TEST(HideAndSeek, ASetFromItsFirstTapToTheNextSetStandingInTheMiddle) {
    // Seeded before the visit is built, so that random draws made while the scene opens repeat
    // from run to run as well.
    Random::InitState(4);
    HideVisit v;
    ASSERT_NE(v.m, nullptr);
    // A Ref turns false when its object is destroyed, which is how the later rows can tell that
    // the old set has gone; a raw pointer would dangle.
    Ref<SceneObject> first = v.m->currentSet;
    Ref<HiddenCharacterScript> hidden(v.Hidden());
    ASSERT_TRUE(hidden);
    // The rows below count on this: two taps move the animal and the third finds it.
    ASSERT_EQ(hidden->characterComponents.size(), 2u) << "the shipped sets have two places after the first";
    // The count is shared by the whole process, so the rows compare the difference from this
    // starting value.
    const int celebrations = GameScreenHandler::CelebrationCount();
    // Converts the width into the local units of setsParent, in which the rows read the sets'
    // positions. A width of 20 under a parent scaled by 2 becomes 10.
    const float width = first->GetComponent<SetOwnScript>()->GetWidth() / v.m->setsParent->LossyScale().x;

    // The counters are totals since the visit began, not changes made by the row, so a row that
    // should cause nothing repeats the numbers of the row before it.
    struct Row {
        const char* what;
        std::function<void()> act;
        float advance;
        int places;
        bool moving, found;
        int hops, foundSounds;
        bool hand;
        int loaded, ended, celebrated;
        std::function<void()> check;
    };
    auto none = [] {};
    auto tapAnimal = [&] { v.TapAnimal(); };
    // The rows share one visit and build on each other, so they cannot be reordered or left out.
    // Their waits add up too: the animal still runs 0.1 s after the tap, and has arrived after the
    // next wait of 0.4 s.
    const Row rows[] = {
        {"the first set stands in the middle, the hand on the animal", none, 0, 0, false, false, 0, 0, true,
         1, 0, 0,
         [&] {
             EXPECT_NEAR(first->GetTransform()->LocalPosition().x, 0, 1e-4);
             EXPECT_EQ(v.m->handTutorial->GetTransform()->Parent(), hidden->handTutorialPosition.Get());
         }},
        {"a tap on the landscape beside it rustles, nothing else", [&] { v.Tap(v.Beside()); }, 0.1f, 0, false,
         false, 0, 0, true, 1, 0, 0, [&] { EXPECT_EQ(v.app.audio.Count("rustle"), 1); }},
        {"a tap on the animal sends it off with a hop", tapAnimal, 0.1f, 0, true, false, 1, 0, false, 1, 0, 0,
         none},
        {"a tap while it runs is ignored", tapAnimal, 0, 0, true, false, 1, 0, false, 1, 0, 0, none},
        {"it reaches its next place and the hand follows", none, 0.4f, 1, false, false, 1, 0, true, 1, 0, 0,
         [&] {
             // The starting place is not in the list, so the place reached at count n has index n
             // - 1.
             const CharacterComponents& place = hidden->characterComponents[0];
             Transform* animal = hidden->characterTransform.Get();
             Vector3 at = place.posTransform->Position();
             EXPECT_NEAR(animal->Position().x, at.x, 1e-3);
             EXPECT_NEAR(animal->Position().y, at.y, 1e-3);
             EXPECT_EQ(animal->LocalScale(), Vector3(place.scale.x, place.scale.y, 0));
         }},
        {"on to the last place", tapAnimal, 0.6f, 2, false, false, 2, 0, true, 1, 0, 0, none},
        {"the tap after the last place finds it", tapAnimal, 0.1f, 2, false, true, 2, 1, false, 1, 0, 0,
         [&] {
             // Two animators take part in the find: the animal's own shows it happy, while the one
             // on the set's root plays the final move that the end of the set depends on.
             EXPECT_EQ(hidden->characterAnimator->CurrentStateName(), "Happy");
             EXPECT_EQ(first->GetComponent<Animator>()->CurrentStateName(), "FinalMove");
         }},
        {"taps after the find do nothing", tapAnimal, 0.1f, 2, false, true, 2, 1, false, 1, 0, 0, none},
        {"its final move ends the set with a celebration", none, 1.7f, 2, false, true, 2, 1, false, 1, 1, 1,
         [&] {
             EXPECT_EQ(hidden->playerSortingGroup->sortingOrder, hidden->finalSortingOrder);
             EXPECT_FALSE(v.app.h.Logged("did not end within")) << "the content's move ended, not the guard";
         }},
        {"two seconds on, the next set stands just right of it", none, 2.3f, 2, false, true, 2, 1, false, 2,
         1, 1,
         [&] {
             // A fatal assertion inside a lambda leaves just the lambda, so the loop would still
             // go on to the following rows.
             ASSERT_NE(v.m->currentSet, first);
             EXPECT_NEAR(v.m->currentSet->GetTransform()->LocalPosition().x, width, 1e-3);
             EXPECT_NEAR(v.m->xShift, width, 1e-3);
         }},
        {"it slides into the middle, the old set slides out and goes", none, 2.6f, 2, false, true, 2, 1,
         false, 2, 1, 1,
         [&] {
             EXPECT_FALSE(first) << "the old set is gone";
             EXPECT_NEAR(v.m->currentSet->GetTransform()->LocalPosition().x, 0, 1e-4);
             EXPECT_FALSE(v.m->handTutorial) << "the hand belonged to the first set";
         }},
        {"the game screen stays for the next set", none, 3, 2, false, true, 2, 1, false, 2, 1, 1,
         [&] {
             ASSERT_NE(GameScreenHandler::Instance(), nullptr);
             EXPECT_FALSE(GameScreenHandler::Instance()->IsLeaving());
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        v.app.h.Advance(r.advance);
        // In the last two rows this is false, so their places, moving and found values are not
        // compared.
        if (hidden) {  // the first set goes once the next one has slid in
            EXPECT_EQ(hidden->positionCounter, r.places);
            EXPECT_EQ(hidden->isMoving, r.moving);
            EXPECT_EQ(hidden->isFound, r.found);
        }
        EXPECT_EQ(v.Hops(), r.hops);
        EXPECT_EQ(v.app.audio.Count("found"), r.foundSounds);
        EXPECT_EQ(v.HandShown(), r.hand);
        EXPECT_EQ(v.m->SetsLoaded(), r.loaded);
        EXPECT_EQ(v.m->SetsEnded(), r.ended);
        EXPECT_EQ(GameScreenHandler::CelebrationCount() - celebrations, r.celebrated);
        r.check();
    }
    // GoogleTest evaluates the streamed message when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(v.app.h.Errors().empty()) << v.app.h.Errors().front();
}

// Every shipped set loads, measures its width, and its final move ends by itself, bringing the
// animal in front of its hiding place: the activity can never stall on a set.
TEST(HideAndSeek, EveryShippedSetIsFoundAndItsFinalMoveEnds) {
    HideVisit v;
    ASSERT_NE(v.m, nullptr);
    ASSERT_EQ(v.m->totalTemplates, 6);
    for (int n = 0; n < v.m->totalTemplates; ++n) {
        SCOPED_TRACE(HideAndSeekManager::SetAddress(n));
        std::shared_ptr<const Template> t =
            Template::Load("templates/hide-and-seek/HnS_Set_" + std::to_string(n) + ".json");
        ASSERT_TRUE(t);
        // Made by the test itself beside the manager's current set, so SetsLoaded plays no part
        // here; the end of its final move is still counted by the manager, as checked below.
        SceneObject* set = Instantiate(*t, v.m->setsParent.Get());
        // Sets 0 to 5 go to x 40, 80 and so on up to 240, clear of the set in the middle.
        set->GetTransform()->SetLocalPosition({40.f * static_cast<float>(n + 1), 0, 0});  // out of the way
        auto* hidden = set->GetComponent<HiddenCharacterScript>();
        ASSERT_NE(hidden, nullptr);
        EXPECT_GT(set->GetComponent<SetOwnScript>()->GetWidth(), 0);
        EXPECT_GE(hidden->characterComponents.size(), 2u);
        const int ended = v.m->SetsEnded();
        int taps = 0;
        for (; taps < 8 && !hidden->isFound; ++taps) {
            hidden->OnClick_HiddenCharacter();
            v.app.h.Advance(0.6f);
        }
        // One tap for each place and one more for the find, so two places need 3. A set that
        // cannot be found stops at 8 and fails here instead of hanging.
        EXPECT_EQ(taps, static_cast<int>(hidden->characterComponents.size()) + 1);
        v.app.h.Advance(2.f);
        EXPECT_TRUE(hidden->IsFinalMoveOver());
        EXPECT_EQ(v.m->SetsEnded(), ended + 1);
        EXPECT_EQ(hidden->playerSortingGroup->sortingOrder, hidden->finalSortingOrder);
        Destroy(set);
    }
    EXPECT_EQ(v.app.h.CountLogged("did not end within"), 0);
    EXPECT_TRUE(v.app.h.Errors().empty()) << v.app.h.Errors().front();
}

// A final move that never reports its end (content that loops, or lost its event) is ended by
// the guard, once; a move that reports twice ends its set once.
TEST(HideAndSeek, AFinalMoveThatNeverEndsIsEndedByTheGuardOnce) {
    HideVisit v;
    ASSERT_NE(v.m, nullptr);
    Ref<SceneObject> first = v.m->currentSet;
    HiddenCharacterScript* hidden = v.Hidden();
    // The set's animator never reaches the end of its move.
    first->GetComponent<Animator>()->SetEnabled(false);
    v.Find();
    ASSERT_TRUE(hidden->isFound);
    // Find has already used 0.6 s since the find, so this check falls 0.9 s before the timeout and
    // the next one 0.7 s after it. With a timeout of 10 s they would be at 9.1 s and 10.7 s.
    v.app.h.Advance(hidden->finalMoveTimeout - 1.5f);
    EXPECT_EQ(v.m->SetsEnded(), 0) << "waits for the move first";
    v.app.h.Advance(1.6f);
    EXPECT_EQ(v.m->SetsEnded(), 1);
    EXPECT_EQ(v.app.h.CountLogged("did not end within"), 1);
    // Reports the end a second time by hand, while the set still exists. The 6 s that follow leave
    // room for the pause, the load and the slide, so a second next set would show up in the
    // counters.
    hidden->OnCharacterFinalMovmentOver();
    v.app.h.Advance(6.f);
    EXPECT_EQ(v.m->SetsEnded(), 1);
    EXPECT_EQ(v.m->SetsLoaded(), 2) << "one next set, not two";
    EXPECT_FALSE(first);
}

// The next set may take longer than the half second before the slide, or never come: the
// screen is never left empty and the child can still leave.
TEST(HideAndSeek, ASlowOrFailedLoadNeverEmptiesTheScreen) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the load fails" : "the load takes 3 s");
        HideVisit v;
        ASSERT_NE(v.m, nullptr);
        Ref<SceneObject> first = v.m->currentSet;
        HeldLoad load;
        std::string asked;
        // Replaced after the visit has opened, so the first set came through the normal loader and
        // the next request gets the held operation. The address is kept to show that the manager
        // did ask, and to choose the matching template later.
        v.m->loadSet = [&](const std::string& address) {
            asked = address;
            return AssetHandle<Template>(load.op);
        };
        v.Find();
        v.app.h.Advance(2.f + 2.5f);  // the move, the pause and the half second
        ASSERT_FALSE(asked.empty());
        EXPECT_TRUE(first);
        EXPECT_NEAR(first->GetTransform()->LocalPosition().x, 0, 1e-4) << "the old set waits in the middle";
        if (fails) {
            load.Fail();
            v.app.h.Advance(3.f);
            EXPECT_TRUE(first);
            // A failed load must leave the manager with the old set as its current one and no
            // change in progress, otherwise leaving could be blocked.
            EXPECT_EQ(v.m->currentSet, first);
            EXPECT_NEAR(first->GetTransform()->LocalPosition().x, 0, 1e-4);
            EXPECT_TRUE(v.app.h.Logged("did not load"));
            EXPECT_FALSE(v.m->IsChangingSet());
            GameScreenHandler::Instance()->OnBackButtonClick();
            EXPECT_TRUE(v.app.h.RunUntil([] { return !GameScreenHandler::Instance(); }, 5))
                << "back to the grid";
            continue;
        }
        // Takes the single character after the last underscore of the address, so one with _4
        // there loads HnS_Set_4.json. One digit is enough for sets 0 to 5.
        load.Finish("templates/hide-and-seek/HnS_Set_" + asked.substr(asked.find_last_of('_') + 1, 1) +
                    ".json");
        v.app.h.Advance(0.1f);
        ASSERT_NE(v.m->currentSet, first);
        Ref<SceneObject> next = v.m->currentSet;
        EXPECT_GT(next->GetTransform()->LocalPosition().x, 1.f) << "it comes in from the right";
        v.app.h.Advance(2.2f);
        EXPECT_FALSE(first);
        EXPECT_NEAR(next->GetTransform()->LocalPosition().x, 0, 1e-4);
        EXPECT_TRUE(v.app.h.Errors().empty()) << v.app.h.Errors().front();
    }
}

// A tap on the next set's animal while that set still slides in: the animal must still end on
// its hiding place, not short of it by the rest of the slide.
TEST(HideAndSeek, AnAnimalSentOffDuringTheSlideEndsOnItsPlace) {
    HideVisit v;
    ASSERT_NE(v.m, nullptr);
    v.Find();
    // Waits for the load itself rather than a fixed time, so the delays below are measured from
    // the moment the slide is prepared.
    ASSERT_TRUE(v.app.h.RunUntil([&] { return v.m->SetsLoaded() == 2; }, 6));
    v.app.h.Advance(0.5f + 1.2f);  // the slide is under way, the animal in view
    ASSERT_TRUE(v.m->IsChangingSet());
    HiddenCharacterScript* next = v.Hidden();
    const float x = next->GetTransform()->LocalPosition().x;
    // Enough of the slide must remain for the test to mean something: an animal falling short by
    // that distance would miss the tolerance of 1e-3 by far.
    ASSERT_GT(x, 1.f);
    v.TapAnimal();
    ASSERT_TRUE(next->isMoving) << "the tap at x " << x << " reached the animal";
    v.app.h.Advance(2.5f);
    ASSERT_FALSE(v.m->IsChangingSet());
    // Read after the slide has ended, because the hiding place travels with its set.
    const Vector3 place = next->characterComponents[0].posTransform->Position();
    EXPECT_NEAR(next->characterTransform->Position().x, place.x, 1e-3);
    EXPECT_NEAR(next->characterTransform->Position().y, place.y, 1e-3);
}

// The zone in front of a hiding place answers only the animal, and only once it has been found.
TEST(HideAndSeek, TheFrontZoneAnswersOnlyTheFoundAnimal) {
    HideVisit v;
    ASSERT_NE(v.m, nullptr);
    std::shared_ptr<const Template> t = Template::Load("templates/hide-and-seek/HnS_Set_1.json");
    ASSERT_TRUE(t);
    SceneObject* set = Instantiate(*t, v.m->setsParent.Get());
    set->GetTransform()->SetLocalPosition({40, 0, 0});
    auto* hidden = set->GetComponent<HiddenCharacterScript>();
    ChangeSortingOrderHandler* zone = hidden->changeSortingOrderHandle.Get();
    ASSERT_NE(zone, nullptr);
    int entered = 0;
    zone->OnCharacterEnter.AddListener([&] { ++entered; });
    // The child object is moved, not the animal's root, since it is the one whose tag the zone
    // looks at.
    Transform* hop = hidden->characterTransform->Find("Hop");
    ASSERT_NE(hop, nullptr);
    const Vector3 home = hop->Position();
    // Goes into the zone and back home with time in between, so that each call is a new entry and
    // not a continued stay.
    auto passThrough = [&] {
        hop->SetPosition(zone->GetTransform()->Position());
        v.app.h.Advance(0.1f);
        hop->SetPosition(home);
        v.app.h.Advance(0.1f);
    };
    passThrough();
    EXPECT_EQ(entered, 0) << "not armed before the find";
    hop->Owner()->SetTag("Untagged");
    // Arms the zone by hand, without a find. The three passes differ in one condition at a time:
    // not armed, armed with the wrong tag, armed with the right one.
    zone->canChangeSortingLayer = true;
    passThrough();
    EXPECT_EQ(entered, 0) << "only the animal counts";
    hop->Owner()->SetTag("Player");
    passThrough();
    EXPECT_EQ(entered, 1);
}

TEST(HideAndSeek, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Hide and seek", 200);
    player->quitWhenDone = false;
    // Waits longer than the 200 given to the autoplayer, so that it can give up by itself first
    // and its step names where it stopped.
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("HideAndSeekAutoplay: a wrong tap"), 1);
    EXPECT_EQ(h.CountLogged("HideAndSeekAutoplay: tapping the animal"), 6);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
