/*
 * Passes button presses on to the ColoringManager's brush settings, doing nothing when no manager
 * is set. ChangeColor and UseTexture undo each other's pattern flag, so the last one pressed
 * decides between plain colour and pattern.
 */
#include "coloring/aids/ColoringTest.h"

#include "coloring/ColoringManager.h"
#include "platform/core/Log.h"

void ColoringTest::Reflect(ClassBuilder<ColoringTest>& t) {
    t.Field("ColoringManager", &ColoringTest::coloringManager)
        .Method("ChangeColor", &ColoringTest::ChangeColor)
        .Method("ChangeBrush", &ColoringTest::ChangeBrush)
        .Method("UseTexture", &ColoringTest::UseTexture);
}

void ColoringTest::ChangeColor(int color) {
    ColoringManager* m = coloringManager.Get();
    if (!m) return;
    m->CurrentBrushData.BrushSize = 0.5f;
    static const Color kColours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // This check guards the array index below; on refusal the colour and the pattern flag keep
    // their old values.
    if (color < 0 || color > 2) {
        LogSink::Error("ColoringTest.ChangeColor: argument out of range: color = " + std::to_string(color));
        return;
    }
    m->CurrentBrushData.BrushColor = kColours[color];
    m->CurrentBrushData.UsePattern = false;
}

void ColoringTest::ChangeBrush(int brush) {
    // Only 1 selects the bucket; any other number selects the brush.
    if (ColoringManager* m = coloringManager.Get()) m->SetIsBucketColoring(brush == 1);
}

void ColoringTest::UseTexture() {
    ColoringManager* m = coloringManager.Get();
    if (!m) return;
    m->CurrentBrushData.BrushColor = Color::White();
    m->CurrentBrushData.UsePattern = true;
}
