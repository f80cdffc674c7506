/*
 * Drives a game of four rows of three cards, one card being the odd picture, and reads its state
 * after set amounts of game time. The fixture loads the activity and gives the tests a finger, a
 * sound recorder and short readings of rows, circle and pictures. One test deals grids directly
 * and compares the pictures, one plays a single timeline from the opening to the second grid, and
 * one measures the layout on two screens. The last test leaves the fixture aside and lets the
 * autoplayer run the booted app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "../ActivityFixture.h"
#include "autoplay/Autoplayer.h"
#include "minigames/odd-one-out/ObjectHandler.h"
#include "minigames/odd-one-out/OddOneOutHandler.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The base constructor runs before the members are initialised, so the recorder starts counting
// sounds only after the base has been built.
struct OddFixture : ActivityFixture {
    OddOneOutHandler* g = nullptr;
    AudioRecorder audio;
    explicit OddFixture(int w = 720, int hgt = 1280)
        : ActivityFixture("templates/Odd one out.json", w, hgt, true) {
        g = OddOneOutHandler::Instance();
    }
    ObjectHandler* Cell(int k) const {
        return g->oddObjects[static_cast<size_t>(k)]->GetComponent<ObjectHandler>();
    }
    // Gives a cell showing the common picture: cell 1 when the odd one is cell 0, otherwise cell
    // 0.
    int OtherCell() const { return g->OddCell() == 0 ? 1 : 0; }
    // Taps where the card is at this moment and runs one frame so that the tap is handled. A
    // timeline step that taps therefore lasts a frame longer than its advance.
    void Tap(int k) {
        finger.TapWorld(g->oddObjects[static_cast<size_t>(k)]->Position());
        h.Step();
    }
    // A row at rest has x 0. Waiting rows stand at plus or minus OutOfView.
    float RowX(int r) const { return g->animationTransforms[static_cast<size_t>(r)]->LocalPosition().x; }
    // The scale is 0 while the grid is open to view and above 10 once the circle covers it.
    float Circle() const { return g->uiCircle->LocalScale().x; }
    std::string Picture(int k) const { return Cell(k)->objectSprite->sprite->Name(); }
};
}  // namespace

// Every grid has exactly one odd cell, whose picture differs from all the others; pictures
// come round without repeats, two a grid, and a cycle restarts when one or none is left. A
// number left over from the last cycle must not come back twice (the grid would then have no odd
// picture to find).
TEST(OddOneOut, EachGridHasOneDifferentPictureAndPicturesComeRoundWithoutRepeats) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeding comes before the fixture because the first grid is already dealt when the
        // fixture is ready.
        Random::InitState(seed);
        OddFixture f;
        ASSERT_NE(f.g, nullptr);
        std::vector<int> used;
        for (int grid = 0; grid < 6; ++grid) {
            // Grid 0 came with the scene, so six grids take five calls.
            if (grid > 0) f.g->ChangeSpirtes();
            int odd = 0;
            for (int k = 0; k < static_cast<int>(f.g->oddObjects.size()); ++k) {
                odd += f.Cell(k)->isOdd;
                // The reference is a cell with the common picture. With the odd cell at 0 the
                // reference is cell 1, so cell 0 has to differ from it and cells 1 to 11 have to
                // match it.
                const bool sameAsFirst = f.Picture(k) == f.Picture(f.OtherCell());
                EXPECT_EQ(sameAsFirst, !f.Cell(k)->isOdd) << seed << " grid " << grid << " cell " << k;
            }
            EXPECT_EQ(odd, 1);
            EXPECT_TRUE(f.Cell(f.g->OddCell())->isOdd);
            EXPECT_NE(f.g->CommonPicture(), f.g->OddPicture());
            used.push_back(f.g->CommonPicture());
            used.push_back(f.g->OddPicture());
        }
        // Eight pictures: the first four grids show all eight, the fifth starts a new cycle.
        EXPECT_EQ(std::set<int>(used.begin(), used.begin() + 8).size(), 8u) << seed;
        // Six grids use twelve numbers. The last four belong to grids five and six and must differ
        // among themselves, though they may repeat numbers of the first cycle.
        EXPECT_EQ(std::set<int>(used.begin() + 8, used.end()).size(), 4u) << seed;

        // One number left cannot fill a grid, so this call has to restart the cycle.
        f.g->spriteIndexes = {5};
        f.g->ChangeSpirtes();
        EXPECT_NE(f.g->CommonPicture(), f.g->OddPicture());
        std::vector<int> left = f.g->spriteIndexes;
        // A fresh cycle of eight less the two just shown leaves six. Had the old 5 been kept
        // beside a full refill, seven would remain.
        EXPECT_EQ(left.size(), 6u);
        EXPECT_EQ(std::set<int>(left.begin(), left.end()).size(), left.size()) << "a number twice";
    }
}

// From the first frame to the second grid, as a child plays it: the grid opens, a wrong tap
// shakes only its cell, the odd tap rings and celebrates, taps are ignored while the circle
// closes, the rows jump out and the next grid slides in.
TEST(OddOneOut, FromTheFirstGridThroughACelebrationToTheNext) {
    Random::InitState(4);
    OddFixture f;
    // Filled in by the wrong tap step and used by the later ones through the reference captures,
    // so that step has to stay ahead of them.
    int wrong = -1, odd = -1;
    // One moment of the play: act runs first, then the time passes, then check looks at the
    // result.
    struct Step {
        const char* what;
        float advance;
        std::function<void()> act;
        std::function<void()> check;
    };
    const std::vector<Step> timeline = {
        {"rows out of view", 0.1f, [] {},
         [&] {
             // Neighbouring rows wait on opposite sides. The wide tolerance admits a row that has
             // already begun to move.
             EXPECT_NEAR(f.RowX(0), OddOneOutHandler::OutOfView, 0.5f);
             EXPECT_NEAR(f.RowX(1), -OddOneOutHandler::OutOfView, 0.5f);
             EXPECT_TRUE(f.g->handTutorial->ActiveSelf());
         }},
        {"grid in, circle open", 1.2f, [] {},
         [&] {
             for (int r = 0; r < 4; ++r) EXPECT_NEAR(f.RowX(r), 0, 1e-3) << r;
             EXPECT_NEAR(f.Circle(), 0, 1e-3);
         }},
        {"a wrong tap", 0.1f,
         [&] {
             wrong = f.OtherCell();
             odd = f.g->OddCell();
             f.Tap(wrong);
         },
         [&] {
             EXPECT_EQ(f.Cell(wrong)->WrongTaps(), 1);
             // Read while the shake is still going. The sign is dropped because the card may be
             // leaning either way.
             EXPECT_GT(std::abs(f.g->oddObjects[static_cast<size_t>(wrong)]->LocalEulerAngles().z), 0.1f);
             for (int k = 0; k < 12; ++k) {
                 if (k == wrong) continue;
                 EXPECT_NEAR(f.g->oddObjects[static_cast<size_t>(k)]->LocalEulerAngles().z, 0, 1e-3) << k;
             }
             EXPECT_FALSE(f.g->handTutorial->ActiveSelf()) << "the first tap hides the hand";
             EXPECT_EQ(f.g->Found(), 0);
         }},
        {"the shake ends upright", 0.5f, [] {},
         [&] { EXPECT_NEAR(f.g->oddObjects[static_cast<size_t>(wrong)]->LocalEulerAngles().z, 0, 1e-3); }},
        {"the odd tap", 0.05f, [&] { f.Tap(odd); },
         [&] {
             EXPECT_EQ(f.g->Found(), 1);
             // This flag is what shuts out taps from here on, and it has to be true again once the
             // next grid is set.
             EXPECT_FALSE(f.g->canClickTheObject);
             EXPECT_TRUE(f.g->correctSelectionObject->ActiveSelf());
             EXPECT_EQ(f.audio.Count("right"), 1);
             EXPECT_EQ(f.audio.Count("victory"), 0);
         }},
        {"ringed and celebrated", 0.55f, [] {},
         [&] {
             EXPECT_NEAR(f.g->correctSelectionObject->GetTransform()->LocalScale().x, 1, 1e-3);
             EXPECT_NEAR(f.g->correctSelectionObject->GetTransform()->Position().x,
                         f.g->oddObjects[static_cast<size_t>(odd)]->Position().x, 1e-3);
             EXPECT_EQ(f.audio.Count("victory"), 1);
         }},
        {"taps ignored until the next grid", 0.5f, [&] { f.Tap(wrong), f.Tap(odd); },
         [&] {
             // Both counts keep their earlier values: the wrong cell was tapped once before and
             // the odd one found once.
             EXPECT_EQ(f.Cell(wrong)->WrongTaps(), 1);
             EXPECT_EQ(f.g->Found(), 1);
         }},
        {"the circle closes over the found grid", 1.8f, [] {},
         [&] {
             EXPECT_GT(f.Circle(), 10.f);
             // The circle is already closed while the old grid still counts, so the change of grid
             // happens out of sight.
             EXPECT_EQ(f.g->Grids(), 1);
         }},
        {"behind it the rows have jumped out and a new grid is set", 0.3f, [] {},
         [&] {
             EXPECT_EQ(f.g->Grids(), 2);
             EXPECT_NEAR(f.RowX(0), OddOneOutHandler::OutOfView, 1e-3);
             EXPECT_NEAR(f.RowX(3), -OddOneOutHandler::OutOfView, 1e-3);
             // The ring has to shrink away with the old grid, or it would show on the new one
             // before anything is found.
             EXPECT_NEAR(f.g->correctSelectionObject->GetTransform()->LocalScale().x, 0, 1e-3);
             EXPECT_TRUE(f.g->canClickTheObject);
         }},
        {"the next grid is in", 1.1f, [] {},
         [&] {
             for (int r = 0; r < 4; ++r) EXPECT_NEAR(f.RowX(r), 0, 1e-3) << r;
             EXPECT_NEAR(f.Circle(), 0, 1e-3);
         }},
        {"and plays", 0.1f, [&] { f.Tap(f.g->OddCell()); }, [&] { EXPECT_EQ(f.g->Found(), 2); }},
    };
    // The steps share one fixture and their times add up, so changing one advance moves the moment
    // of each later check. The trace puts the step's name into a failure.
    for (const Step& s : timeline) {
        SCOPED_TRACE(s.what);
        s.act();
        f.h.Advance(s.advance);
        s.check();
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(f.h.Errors().empty()) << f.h.Errors().front();
}

// A tall narrow phone shows less width than the grid was laid out for: it shrinks to fit, and
// a wide screen leaves it as it is.
TEST(OddOneOut, TheGridFitsTheScreensWidth) {
    // The narrow screen has a width to height ratio of 0.45 and the wide one 0.75. The fixture's
    // default is about 0.56.
    for (auto [w, hgt, shrinks] : {std::tuple{1080, 2400, true}, std::tuple{1536, 2048, false}}) {
        OddFixture f(w, hgt);
        // The rows must have slid in first, since world positions are measured below.
        f.h.Advance(1.2f);
        const float view = Camera::Main()->ViewSize().x;
        for (auto& row : f.g->animationTransforms) {
            const float left = row->GetChild(0)->Position().x, right = row->GetChild(2)->Position().x;
            // The distance between the outer cards runs from centre to centre, so one card's width
            // is added for the two outer halves. The lossy scale brings in the parent's shrinking.
            const float card = OddOneOutHandler::CellWidth * row->GetChild(0)->LossyScale().x;
            EXPECT_LE(right - left + card, view * OddOneOutHandler::ScreenShare + 1e-3) << w;
        }
        // An unshrunk grid has a parent scale of 1.1, and only a scale more than 0.001 below that
        // counts as shrunk.
        EXPECT_EQ(f.g->animationTransforms[0]->Parent()->LocalScale().x < 1.1f - 1e-3f, shrinks) << w;
    }
}

// Runs the booted app instead of the fixture. The player makes one wrong choice on purpose of the
// check, so both the wrong sound and its log line must appear exactly once, while odd pictures and
// victories may come more often.
TEST(OddOneOut, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    AudioRecorder audio;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("Odd one out", 200);
    // The checks below follow the player's finish, so finishing must not end the run.
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 120)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("OddOneOutAutoplay: a wrong picture"), 1);
    EXPECT_GE(h.CountLogged("OddOneOutAutoplay: the odd picture"), 1);
    EXPECT_EQ(audio.Count("wrong_select"), 1);
    EXPECT_GE(audio.Count("victory"), 1);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}
