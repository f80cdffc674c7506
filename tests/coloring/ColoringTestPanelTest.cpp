/*
 * Checks the test panel's effect on the engine's brush and on its bucket mode, calling the panel
 * directly without frames in between.
 */
#include <gtest/gtest.h>

#include "ColoringScene.h"
#include "coloring/aids/ColoringTest.h"

TEST(ColoringTestPanel, ThreeColoursBucketOrBrushAndAColourOutOfRangeChangesOnlyTheSize) {
    ColoringScene s(SixCells());
    auto* panel = s.picture->AddComponent<ColoringTest>();
    panel->coloringManager = s.manager;
    const struct {
        int color;
        Color expected;
    } table[] = {{0, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}}, {2, {0, 0, 1, 1}}};
    for (auto c : table) {
        // Set again for each colour, so the panel has to clear it each time.
        s.manager->CurrentBrushData.UsePattern = true;
        panel->ChangeColor(c.color);
        EXPECT_TRUE(s.manager->CurrentBrushData.BrushColor == c.expected) << c.color;
        EXPECT_FALSE(s.manager->CurrentBrushData.UsePattern);
        EXPECT_FLOAT_EQ(s.manager->CurrentBrushData.BrushSize, 0.5f);
    }
    // Moved off 0.5 so that the rejected colour 3 can be seen to reset the size, while the blue of
    // the last table row stays.
    s.manager->CurrentBrushData.BrushSize = 0.1f;
    panel->ChangeColor(3);
    EXPECT_TRUE(s.h.Logged("argument out of range: color = 3"));
    EXPECT_TRUE(s.manager->CurrentBrushData.BrushColor == Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(s.manager->CurrentBrushData.BrushSize, 0.5f);

    panel->ChangeBrush(1);
    EXPECT_TRUE(s.manager->IsBucketColoring());
    panel->ChangeBrush(0);
    EXPECT_FALSE(s.manager->IsBucketColoring());
    panel->UseTexture();
    EXPECT_TRUE(s.manager->CurrentBrushData.UsePattern);
    EXPECT_TRUE(s.manager->CurrentBrushData.BrushColor == Color::White());
}
