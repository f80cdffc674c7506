/*
 * A function-local static holds the single set of shared paint settings, built on the first call.
 */
#include "platform/paint/PaintController.h"

PaintController& PaintController::Instance() {
    static PaintController controller;
    return controller;
}
