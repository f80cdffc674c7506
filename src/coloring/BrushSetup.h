#pragma once
#include "coloring/BrushData.h"

class PaintCanvas;
class PaintSurface;

// Prepares a surface for the next stroke or fill from the brush (nothing unless its current
// tool is the brush tool). With a pattern the surface paints additively with its own colour
// and size; without one a bucket fill takes the brush colour on the surface, while finger
// strokes take the shared colour and size.
void InitBrush(const BrushData& brush, PaintSurface* surface, bool bucket);
void InitBrush(const BrushData& brush, PaintCanvas& canvas, bool bucket);
