/*
 * Checks how taps on a colour-by-number picture are judged, painted and counted towards
 * completion. The fixture puts a colour-by-number component over a colouring engine in bucket mode
 * and counts its three events. A tap goes straight to the engine's pointer handlers, so it has
 * been judged by the time it returns, whereas paint reaches the engine's pixels, and the picture
 * completes, only after more frames. The tests therefore read the judgements right after tapping
 * and wait for the fills before reading pixels or completion.
 */
#include <gtest/gtest.h>

#include "ColoringScene.h"
#include "coloring/bynumber/ColorByNumberManager.h"

namespace {
const Color kRed = Color::Hex(0xFF5A5F), kBlue = Color::Hex(0x4361EE), kGreen = Color::Hex(0x3DDC97);

// The six cells as a colour-by-number picture: red cells 0 and 1, blue 2, 3 and 4, green 5
// (markers in the middle of each cell, in that order), every event counted.
struct Numbers {
    std::unique_ptr<ColoringScene> scene;
    ColorByNumberManager* numbers = nullptr;
    int correct = 0, incorrect = 0, complete = 0;

    Numbers() {
        // The lambda runs inside the scene's constructor, before its first frame and before
        // `scene` is assigned, so it works from the engine it is handed. The listeners keep this
        // object's address, so it has to stay where it was built.
        scene = std::make_unique<ColoringScene>(SixCells(), [this](ColoringManager& engine) {
            engine.SetIsBucketColoring(true);
            engine.UseSpeed = true;
            SceneObject* root = SceneObject::Create("Numbers");
            engine.Owner()->GetTransform()->SetParent(root->GetTransform());
            SceneObject* areas = SceneObject::Create("Areas", root->GetTransform());
            std::vector<Ref<Transform>> markers;
            for (int k = 0; k < 6; ++k) {
                SceneObject* m = SceneObject::Create("A" + std::to_string(k), areas->GetTransform());
                // Turns a picture pixel into world units around the centre (32, 25): cell 0 at
                // (11, 12) gives (-0.21, -0.13).
                m->GetTransform()->SetPosition(
                    {(kCellMiddle[k].x - 32) / 100.f, (kCellMiddle[k].y - 25) / 100.f, 0});
                markers.push_back(m->GetTransform());
            }
            numbers = root->AddComponent<ColorByNumberManager>();
            numbers->_colorData = {{kRed, "1", {markers[0], markers[1]}, 0},
                                   {kBlue, "2", {markers[2], markers[3], markers[4]}, 0},
                                   {kGreen, "3", {markers[5]}, 0}};
            numbers->Awake();  // it reads its colours when created
            numbers->OnCorrectColor.AddListener([this] { ++correct; });
            numbers->OnIncorrectColor.AddListener([this] { ++incorrect; });
            numbers->OnGameComplete.AddListener([this] { ++complete; });
        });
        scene->h.Step();
    }
    ColoringManager* engine() const { return scene->manager; }
    void Tap(int cell) { scene->Tap(float(kCellMiddle[cell].x), float(kCellMiddle[cell].y)); }
    void WaitForFills() {
        scene->h.RunUntil([this] { return engine()->ActiveBucketFills() == 0; }, 10);
    }
};
}  // namespace

TEST(ColorByNumber, AreasAreNumberedAcrossColoursAndOnlyTheirOwnPaintColoursThem) {
    Numbers n;
    ASSERT_EQ(n.numbers->AreaCount(), 6);
    // An address is the number of areas in the colours before it: 2 for blue after two red areas,
    // 2 + 3 = 5 for green.
    EXPECT_EQ(n.numbers->_colorData[1].Address, 2);
    EXPECT_EQ(n.numbers->_colorData[2].Address, 5);

    n.Tap(2);  // red on a blue area: refilled with what it has, quickly
    EXPECT_EQ(n.incorrect, 1);
    EXPECT_EQ(n.engine()->FillSpeed, 10);
    EXPECT_TRUE(n.numbers->CurrentColor(2) == Color::White());
    n.Tap(0);
    EXPECT_EQ(n.correct, 1);
    EXPECT_EQ(n.engine()->FillSpeed, 5);
    EXPECT_TRUE(n.numbers->CurrentColor(0) == kRed);
    n.WaitForFills();
    const uint8_t* red = n.engine()->CurrentPixels().At(kCellMiddle[0].x, kCellMiddle[0].y);
    EXPECT_EQ(red[0], 0xFF);
    EXPECT_EQ(red[1], 0x5A);
    const uint8_t* still = n.engine()->CurrentPixels().At(kCellMiddle[2].x, kCellMiddle[2].y);
    // Blue would leave 0x61 and red 0x5A in this byte, so 0xFF shows that neither was merged here.
    EXPECT_EQ(still[1], 0xFF) << "the blue area stays white";
}

TEST(ColorByNumber, CompletesOnceWhenTheLastCorrectFillHasMergedNotAtTheTap) {
    Numbers n;
    const int order[3][3] = {{0, 1, -1}, {2, 3, 4}, {5, -1, -1}};
    for (int c = 0; c < 3; ++c) {
        n.numbers->ChooseColor(c);
        for (int cell : order[c])
            if (cell >= 0) {
                // A tap made while four fills run is ignored, so each tap waits for a free slot.
                n.scene->h.RunUntil([&] { return n.engine()->ActiveBucketFills() < 4; }, 10);
                n.Tap(cell);
            }
    }
    EXPECT_EQ(n.correct, 6);
    EXPECT_EQ(n.complete, 0) << "the last fills are still growing";
    n.WaitForFills();
    EXPECT_EQ(n.complete, 1);
    // Green is still chosen, so this is another correct fill on a finished picture.
    n.Tap(5);
    n.WaitForFills();
    EXPECT_EQ(n.complete, 1) << "later fills do not complete it again";
}

TEST(ColorByNumber, TapsThatStartNoFillAreNotJudged) {
    struct Case {
        const char* what;
        std::function<void(Numbers&)> tap;
    };
    const Case cases[] = {
        {"a tap on an outline after an area was chosen",
         [](Numbers& n) {
             // This tap gives the one judgement expected; the outline tap leaves area 0 selected
             // and must not judge it again.
             n.Tap(0);
             n.WaitForFills();
             n.scene->Tap(21.5f, 12);  // the line between cells 0 and 1
         }},
        {"a second tap on an area that is filling",
         [](Numbers& n) {
             n.Tap(1);
             n.Tap(1);
         }},
        {"a tap while every fill slot is taken",
         [](Numbers& n) {
             // With blue chosen, cells 0 and 1 are judged incorrect and 3 and 4 correct, so the
             // two counters together reach 4. Cell 2 belongs to blue too and would change colour
             // if the fifth tap counted.
             n.numbers->ChooseColor(1);
             for (int cell : {0, 1, 3, 4}) n.Tap(cell);  // four fills, one of them right
             n.Tap(2);                                   // the fifth: ignored
         }},
    };
    for (const Case& c : cases) {
        Numbers n;
        c.tap(n);
        const int judged = n.correct + n.incorrect;
        const int fills = n.engine()->ActiveBucketFills();
        n.WaitForFills();
        // Words in the case's text pick its expectations, so a case without "outline" or "filling"
        // in it falls into the last branch.
        if (std::string(c.what).find("outline") != std::string::npos) {
            EXPECT_EQ(judged, 1) << c.what;
        } else if (std::string(c.what).find("filling") != std::string::npos) {
            EXPECT_EQ(judged, 1) << c.what;
            EXPECT_EQ(fills, 1) << c.what;
        } else {
            EXPECT_EQ(judged, 4) << c.what;
            EXPECT_TRUE(n.numbers->CurrentColor(2) == Color::White()) << c.what << ": cell 2 never filled";
        }
        EXPECT_EQ(n.complete, 0) << c.what;
    }
}
