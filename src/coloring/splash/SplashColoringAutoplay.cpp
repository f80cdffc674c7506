/*
 * Plays one splash picture: taps a paint, taps a point inside the first region, then waits for the
 * outcome. It ends when the sequence moves on or when the tap has plainly started nothing, so its
 * caller gets control back either way.
 */
#include "coloring/splash/SplashColoringAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "coloring/game/ColoringPictureSequence.h"
#include "coloring/multipart/PartPoints.h"
#include "coloring/splash/SplashColoring.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

Routine SplashColoringAutoplay::PlayPicture(Ref<ColoringPictureSequence> sequence, Ref<SceneObject> picture,
                                            int done) {
    // The remainder wraps round the palette: with 5 paints, picture index 7 takes paint 2.
    if (Transform* palette = sequence->palette.Get(); palette && palette->ChildCount() > 0)
        if (auto* rect = dynamic_cast<RectTransform*>(palette->GetChild(done % palette->ChildCount())))
            co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(rect));
    Ref<SplashColoring> splash = picture ? picture->GetComponent<SplashColoring>() : nullptr;
    if (!splash) {
        gaveUp = true;
        co_return;
    }
    const auto at = PartPoints::InsideRegion(splash->Regions(), 0);
    if (at)
        co_await AutoplayFinger::TapWorld(
            PartPoints::PixelToWorld(*at, picture->GetComponent<SpriteRenderer>()));
    LogSink::Info("SplashColoringAutoplay: tapped shape " + std::to_string(done + 1));
    // A tap that met a covered screen started nothing: the next round taps again.
    const float tappedAt = Time::Now();
    // A running fill is waited for however long it takes. With none running, a tap made at 10.0 s
    // is given up just after 13.0 s. The two Refs are tested first, as either object may be
    // destroyed during the wait.
    co_await Wait::Until([&] {
        return !sequence || sequence->PicturesDone() > done || !splash ||
               (!splash->Filling() && Time::Now() - tappedAt > 3);
    });
}
