/*
 * Writes brush data either to the canvas or to the settings shared by all surfaces, and sets the
 * flag that chooses between them.
 */
#include "coloring/BrushSetup.h"

#include "platform/paint/PaintController.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/TexturePixels.h"

void InitBrush(const BrushData& brush, PaintSurface* surface, bool bucket) {
    if (surface) InitBrush(brush, surface->Canvas(), bucket);
}

void InitBrush(const BrushData& brush, PaintCanvas& canvas, bool bucket) {
    if (canvas.Tool().type != PaintToolType::Brush) return;
    PaintController& shared = PaintController::Instance();
    if (brush.UsePattern) {
        shared.UseSharedSettings = false;
        canvas.SetMode(PaintMode::Additive);
        canvas.Brush().color = brush.BrushColor;
        canvas.Brush().size = brush.BrushSize;
        canvas.Tool().settings = {true, TexturePixels(brush.PatternTexture), brush.PatternScale};
        return;
    }
    // The flag lives in the one shared controller, so each call sets it anew and the latest call
    // decides.
    shared.UseSharedSettings = !bucket;
    if (bucket) {
        // No size is set for a bucket: BucketFill::Step writes it before every stamp.
        canvas.Brush().color = brush.BrushColor;
    } else {
        shared.SharedBrushColor = brush.BrushColor;
        shared.SharedBrushSize = brush.BrushSize;
    }
    canvas.SetMode(PaintMode::Default);
    // Clears what an earlier patterned brush may have left on this canvas.
    canvas.Tool().settings.usePattern = false;
}
