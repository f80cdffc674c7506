/*
 * Makes one tap on a tap-colouring picture per call, picking a new paint before every third tap.
 * The position is worked out from _taps, which carries on from one picture to the next, so paints
 * and positions do not start over. The call then waits until the crayon is at rest or the picture
 * is done.
 */
#include "coloring/tap/TapColoringAutoplay.h"

#include <cmath>

#include "autoplay/AutoplayFinger.h"
#include "coloring/aids/CursorController.h"
#include "coloring/game/ColoringPictureSequence.h"
#include "coloring/tap/TapColoring.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

Routine TapColoringAutoplay::PlayPicture(Ref<ColoringPictureSequence> sequence, Ref<SceneObject> picture,
                                         int done) {
    Transform* palette = sequence->palette.Get();
    auto* renderer = picture->GetComponent<SpriteRenderer>();
    if (!renderer) {
        gaveUp = true;
        co_return;
    }
    const Bounds box = renderer->GetBounds();
    // Every few taps a new paint; the taps walk round the picture in a ring.
    if (palette && palette->ChildCount() > 0 && _taps % 3 == 0)
        if (auto* rect = dynamic_cast<RectTransform*>(palette->GetChild((_taps / 3) % palette->ChildCount())))
            co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(rect));
    // Each tap turns 2.2 radians, about 126 degrees, so neighbouring taps land well apart.
    const float angle = _taps * 2.2f;
    // Cycles through 0.3, 0.4 and 0.5 of the half-size, keeping taps away from the picture's
    // edges.
    const float reach = 0.3f + 0.1f * (_taps % 3);
    const Vector3 at = box.center + Vector3(std::cos(angle) * box.Extents().x * reach,
                                            std::sin(angle) * box.Extents().y * reach, 0);
    co_await AutoplayFinger::TapWorld(at);
    ++_taps;
    LogSink::Info("TapColoringAutoplay: tap " + std::to_string(_taps) + " on picture " +
                  std::to_string(done + 1));
    // The cursor is looked up afresh at each check, since it may disappear while waiting; without
    // one the wait ends at once.
    co_await Wait::Until([&] {
        const CursorController* cursor = CursorController::Instance();
        return !sequence || sequence->PicturesDone() > done || !cursor || !cursor->GetIsCursorMoving();
    });
}
