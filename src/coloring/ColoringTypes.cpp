/*
 * Ties the colouring component classes to the names that ClassDB files them under, and clears the
 * static state that two of these classes keep. Registration is one Define call per class, so it
 * has to run before a colouring type is looked up by name. The reset is a separate entry point
 * that hands the work to each class's own ResetStatics.
 */
#include "coloring/ColoringTypes.h"

#include "coloring/ColoringManager.h"
#include "coloring/PicturePointer.h"
#include "coloring/aids/ColoringHandHint.h"
#include "coloring/aids/ColoringTest.h"
#include "coloring/aids/CursorController.h"
#include "coloring/aids/CustomColorHandler.h"
#include "coloring/bynumber/ColorByNumberAutoplay.h"
#include "coloring/bynumber/ColorByNumberManager.h"
#include "coloring/game/ColoringAutoplay.h"
#include "coloring/game/ColoringGameManager.h"
#include "coloring/game/ColoringPictureSequence.h"
#include "coloring/game/PictureSequenceAutoplay.h"
#include "coloring/multipart/ColoringMultipleSprites.h"
#include "coloring/splash/SplashColoring.h"
#include "coloring/splash/SplashColoringAutoplay.h"
#include "coloring/tap/TapColoring.h"
#include "coloring/tap/TapColoringAutoplay.h"
#include "platform/core/ClassDB.h"

// Each string is spelled exactly like its class. A new component needs its header included above
// and a line of its own here.
void RegisterColoringTypes() {
    ClassDB::Define<ColoringManager>("ColoringManager");
    ClassDB::Define<PicturePointer>("PicturePointer");
    ClassDB::Define<ColoringHandHint>("ColoringHandHint");
    ClassDB::Define<ColoringTest>("ColoringTest");
    ClassDB::Define<CustomColorHandler>("CustomColorHandler");
    ClassDB::Define<ColorByNumberAutoplay>("ColorByNumberAutoplay");
    ClassDB::Define<ColorByNumberManager>("ColorByNumberManager");
    ClassDB::Define<ColoringAutoplay>("ColoringAutoplay");
    ClassDB::Define<ColoringGameManager>("ColoringGameManager");
    ClassDB::Define<ColoringPictureSequence>("ColoringPictureSequence");
    ClassDB::Define<PictureSequenceAutoplay>("PictureSequenceAutoplay");
    ClassDB::Define<ColoringMultipleSprites>("ColoringMultipleSprites");
    ClassDB::Define<SplashColoring>("SplashColoring");
    ClassDB::Define<SplashColoringAutoplay>("SplashColoringAutoplay");
    ClassDB::Define<TapColoring>("TapColoring");
    ClassDB::Define<TapColoringAutoplay>("TapColoringAutoplay");
    ClassDB::Define<CursorController>("CursorController");
}

// Statics outlive the objects that set them, so a further class that gains such state needs its
// own call here.
void ResetColoringStatics() {
    TapColoring::ResetStatics();
    CursorController::ResetStatics();
}
