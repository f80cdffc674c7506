#include <gtest/gtest.h>

#include <set>

#include "FindTheDifferenceFixture.h"
#include "autoplay/AutoplayFinger.h"
#include "autoplay/Autoplayer.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "shell/gamehost/StarProgressPanel.h"

namespace {
Vector3 Flat(Vector3 p) {
    return {p.x, p.y, 0};
}
}  // namespace

// One puzzle from its opening to the next one's: the hand on the first spot, every find on
// alternate pictures, then the solved window sampled from a table (wrong taps silent until the
// next puzzle has opened, the stars at +0.5 s, the circle over the change of puzzle).
TEST(FindTheDifference, FromTheFirstPuzzleThroughItsCelebrationToTheNext) {
    FindTheDifferenceVisit v;
    ASSERT_TRUE(v.Playing());
    FindTheDifference* f = v.f();
    const int first = f->CurrentPuzzle();
    const size_t n = f->_leftColumnTappables.size();
    EXPECT_EQ(f->findTheDifferenceObject->Name(), "FindDiffereceObj_" + std::to_string(first));
    EXPECT_EQ(f->starProgressPanel->TargetStars, static_cast<int>(n));
    EXPECT_EQ(v.Stars(), 0);
    EXPECT_TRUE(f->handTutorial->ActiveSelf());
    EXPECT_NEAR((Flat(f->handTutorial->GetTransform()->Position()) -
                 Flat(v.Spot(0, false)->GetTransform()->Position()))
                    .x,
                0, 1e-3);
    EXPECT_TRUE(v.sounds.Played("music"));

    for (size_t i = 0; i < n; ++i) {
        v.TapSpot(i, i % 2 == 1);
        EXPECT_FALSE(f->handTutorial->ActiveSelf()) << i;
        EXPECT_EQ(v.Stars(), static_cast<int>(i + 1));
        EXPECT_EQ(FindTheDifference::isCompleted, i + 1 == n) << i;
    }
    const double solvedAt = Time::TimeD();
    v.sounds.Clear();
    const int celebrations = GameScreenHandler::CelebrationCount();

    struct Moment {
        const char* what;
        float after;      // seconds since the last find
        bool completed;   // wrong taps silent
        bool celebrated;  // the stars have burst
        bool victoryNow;  // the victory sound came since the moment before
        bool covered;     // the circle is not open
        bool samePuzzle;
    };
    const Moment moments[] = {
        {"just solved", 0.1f, true, false, false, false, true},
        {"celebrated", 0.6f, true, true, true, false, true},
        {"circle closing", 2.2f, true, true, false, true, true},
        {"next puzzle opening", 2.6f, true, true, false, true, false},
        {"next puzzle playing", 3.1f, false, true, false, false, false},
    };
    for (const Moment& m : moments) {
        v.h.RunUntil([&] { return Time::TimeD() - solvedAt >= m.after; }, 5);
        EXPECT_EQ(FindTheDifference::isCompleted, m.completed) << m.what;
        EXPECT_EQ(GameScreenHandler::CelebrationCount() > celebrations, m.celebrated) << m.what;
        EXPECT_EQ(v.sounds.Count("victory"), m.victoryNow ? 1 : 0) << m.what;
        EXPECT_EQ(f->transitionImage->LocalScale().x > 0, m.covered) << m.what;
        EXPECT_EQ(f->transitionImage->Owner()->GetComponent<UIImage>()->IsEnabled(), m.covered) << m.what;
        EXPECT_EQ(f->CurrentPuzzle() == first, m.samePuzzle) << m.what;
        v.sounds.Clear();
        v.Tap(v.Background());
        EXPECT_EQ(v.sounds.Count("wrong_select"), m.completed ? 0 : 1) << m.what;
    }
    EXPECT_EQ(f->Solved(), 1);
    EXPECT_EQ(f->findTheDifferenceObject->Name(), "FindDiffereceObj_" + std::to_string(f->CurrentPuzzle()));
    EXPECT_EQ(f->starProgressPanel->TargetStars, static_cast<int>(f->_leftColumnTappables.size()));
    EXPECT_EQ(v.Stars(), 0);
    EXPECT_EQ(f->differceCounter, 0);
    EXPECT_FALSE(f->handTutorial->ActiveSelf()) << "the hand shows the first puzzle only";
    EXPECT_FALSE(GameScreenHandler::Instance()->IsLeaving()) << "the activity never ends by itself";
    EXPECT_TRUE(v.h.Errors().empty()) << v.h.Errors().front();
}

// Taps in order on one puzzle, each row with what it must change.
TEST(FindTheDifference, ADifferenceCountsOnceFromEitherPictureAndATapBesideSoundsWrong) {
    FindTheDifferenceVisit v;
    ASSERT_TRUE(v.Playing());
    const Vector3 pictureScale = v.f()->image1Transform->LocalScale();
    struct TapRow {
        const char* what;
        int spot;  // -1: the background
        bool right;
        int stars;
        int found, wrong;  // sounds of this tap
    };
    const TapRow taps[] = {
        {"the right copy of spot 0", 0, true, 1, 1, 0},
        {"spot 0 again, on the left", 0, false, 1, 0, 0},
        {"spot 0 again, on the right", 0, true, 1, 0, 0},
        {"the picture beside the spots", -1, false, 1, 0, 1},
        {"the picture again while it wobbles", -1, false, 1, 0, 1},
        {"spot 1 on the left", 1, false, 2, 1, 0},
    };
    for (const TapRow& t : taps) {
        v.sounds.Clear();
        if (t.spot < 0)
            v.Tap(v.Background());
        else
            v.TapSpot(static_cast<size_t>(t.spot), t.right);
        EXPECT_EQ(v.Stars(), t.stars) << t.what;
        EXPECT_EQ(v.f()->differceCounter, t.stars) << t.what;
        EXPECT_EQ(v.sounds.Count("found"), t.found) << t.what;
        EXPECT_EQ(v.sounds.Count("wrong_select"), t.wrong) << t.what;
    }
    v.h.Advance(0.6f);
    EXPECT_EQ(v.f()->image1Transform->LocalScale(), pictureScale)
        << "the wobbles leave the picture as it was";
    for (size_t i = 0; i < v.f()->_leftColumnTappables.size(); ++i)
        for (bool right : {false, true}) {
            const bool found = i < 2;
            EXPECT_EQ(v.Marker(i, right)->ActiveSelf(), found) << i << right;
            EXPECT_EQ(v.Spot(i, right)->isTappable, !found) << i << right;
            if (found) {
                EXPECT_NEAR(v.Marker(i, right)->GetTransform()->LocalScale().x, 0.5f, 1e-3) << i << right;
            }
        }
}

// A puzzle whose right picture already holds spots gets fresh copies of the left ones, and a
// copy answers for its own difference only once.
TEST(FindTheDifference, TheRightSpotsAreFreshCopiesOfTheLeftOnes) {
    FindTheDifferenceVisit v;
    ASSERT_TRUE(v.Playing());
    FindTheDifference* f = v.f();
    f->UpdateDifferences();  // the right picture now holds the "Differences" of the first call
    Transform* right = f->image2Transform.Get();
    int holders = 0;
    for (int c = 0; c < right->ChildCount(); ++c)
        holders += right->GetChild(c)->Owner()->Name() == "Differences";
    EXPECT_EQ(holders, 1);
    Transform* copies = right->Find("Differences");
    EXPECT_EQ(copies->LocalPosition(), Vector3(0, 0, -1));
    Transform* left = f->differences1Parent.Get();
    ASSERT_EQ(copies->ChildCount(), left->ChildCount());
    for (int c = 0; c < left->ChildCount(); ++c) {
        EXPECT_EQ(copies->GetChild(c)->Owner()->Name(), left->GetChild(c)->Owner()->Name());
        EXPECT_EQ(copies->GetChild(c)->LocalPosition(), left->GetChild(c)->LocalPosition());
        EXPECT_EQ(copies->GetChild(c)->LocalScale(), left->GetChild(c)->LocalScale());
    }
    v.h.Step();
    v.TapSpot(0, true);
    EXPECT_EQ(v.Stars(), 1);
    EXPECT_EQ(f->differceCounter, 1);
}

// The cycle stops at a puzzle that is not there, without retrying; the circle opens again so the
// child is not left under a cover, and the phone's back button still takes the child out.
TEST(FindTheDifference, APuzzleThatDoesNotLoadStopsTheCycleWithTheScreenOpen) {
    FindTheDifferenceVisit v;
    ASSERT_TRUE(v.Playing());
    FindTheDifference* f = v.f();
    f->differnceObjectPath = "NoSuchPuzzle_";
    for (size_t i = 0; i < f->_leftColumnTappables.size(); ++i) v.TapSpot(i, false);
    v.h.Advance(6);
    EXPECT_EQ(v.h.CountLogged("did not load"), 1);
    EXPECT_FALSE(f->findTheDifferenceObject);
    EXPECT_EQ(f->transitionImage->LocalScale().x, 0);
    EXPECT_FALSE(FindTheDifference::isCompleted);
    GameScreenHandler* g = GameScreenHandler::Instance();
    v.finger.Tap(AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(g->backButton->GetTransform())));
    v.h.Step(2);
    EXPECT_TRUE(g->IsLeaving());
}

TEST(FindTheDifference, EveryPuzzleComesOnceBeforeAnyComesAgain) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        Harness h;
        Random::InitState(seed);
        auto* f = SceneObject::Create("Activity")->AddComponent<FindTheDifference>();
        for (int cycle = 0; cycle < 2; ++cycle) {
            std::set<int> drawn;
            for (int k = 0; k < 18; ++k) drawn.insert(f->GetRandomIndexValue());
            EXPECT_EQ(drawn.size(), 18u) << seed << " cycle " << cycle;
            EXPECT_EQ(*drawn.begin(), 0);
            EXPECT_EQ(*drawn.rbegin(), 17);
        }
    }
}

TEST(FindTheDifference, TheAutoplayerPlaysAPuzzleFromTheSplashWithOneWrongTap) {
    Harness h;
    h.DataDir();
    AudioRecorder sounds;
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Find the difference", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("FindTheDifferenceAutoplay: a tap beside"), 1);
    EXPECT_EQ(sounds.Count("wrong_select"), 1);
    EXPECT_GE(sounds.Count("found"), 3);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
