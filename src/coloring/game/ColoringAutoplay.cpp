/*
 * Drives one round of the colouring activity with simulated finger taps. The routine waits for a
 * playable picture, alternates palette taps with taps inside successive parts, lets the running
 * fills end, presses Done and then watches the game's completed count and its next picture. It
 * runs as a coroutine beside a ColoringGameManager, so game and picture are held as Refs and
 * tested again after waits, because either may be gone by then.
 */
#include "coloring/game/ColoringAutoplay.h"

#include <string>

#include "autoplay/AutoplayFinger.h"
#include "coloring/game/ColoringGameManager.h"
#include "coloring/multipart/ColoringMultipleSprites.h"
#include "coloring/multipart/PartPoints.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

void ColoringAutoplay::Reflect(ClassBuilder<ColoringAutoplay>& t) {
    t.Base<AutoplayHook>()
        .Field("secondsBetweenTaps", &ColoringAutoplay::secondsBetweenTaps)
        .Field("maxParts", &ColoringAutoplay::maxParts);
}

Routine ColoringAutoplay::Play() {
    Ref<ColoringGameManager> game = GetComponent<ColoringGameManager>();
    if (!game) {
        LogSink::Error("ColoringAutoplay on '" + Name() + "': no ColoringGameManager beside it");
        co_return;
    }
    Ref<ColoringMultipleSprites> picture;
    // Done must already be clickable here, since OnClick_DoneButton drops a press made while
    // canClickOnDone is false.
    co_await Wait::Until([&] {
        picture = game ? game->CurrentPicture() : nullptr;
        return !game || (picture && picture->Loaded() && game->CanClickOnDone() && !Input::TouchBlocked());
    });
    if (!game || !picture) co_return;
    // Taken before Done is pressed, because the game raises the count early in its completion
    // routine; the later wait compares against it.
    const int first = game->PicturesCompleted();
    Transform* palette = game->_colorPalette.Get();
    const int paints = palette ? std::min(palette->ChildCount(), 10) : 0;
    const int parts = std::min(picture->PartCount(), maxParts);
    LogSink::Info("ColoringAutoplay: colouring picture " + std::to_string(game->ChosenGameIndex()) +
                  " with " + std::to_string(parts) + " parts");
    // Paints wrap around: with 10 paints, part 12 uses palette child 2.
    for (int k = 0; k < parts && picture; ++k) {
        if (paints > 0) {
            auto* rect = dynamic_cast<RectTransform*>(palette->GetChild(k % paints));
            if (rect) co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(rect));
        }
        if (!picture) break;
        if (auto at = PartPoints::InsidePart(*picture, k)) co_await AutoplayFinger::TapWorld(*at);
        co_await Wait::Seconds{secondsBetweenTaps};
    }
    // SaveTexture is called as soon as Done is accepted, so the fills have to finish first.
    co_await Wait::Until([&] { return !picture || picture->FillsRunning() == 0; });
    if (Transform* done = game->Owner()->FindChild("Canvas")
                              ? game->Owner()->FindChild("Canvas")->GetTransform()
                              : nullptr) {
        for (int i = 0; i < done->ChildCount(); ++i)
            if (SceneObject* tools = done->GetChild(i)->Owner(); tools->Name() == "Tools")
                if (SceneObject* button = tools->FindChild("Done"))
                    co_await AutoplayFinger::Tap(
                        AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(button->GetTransform())));
    }
    co_await Wait::Until([&] { return !game || game->PicturesCompleted() > first; });
    // The next picture comes: the activity goes on after Done.
    co_await Wait::Until(
        [&] { return !game || (game->CurrentPicture() && game->CurrentPicture()->Loaded()); });
    LogSink::Info("ColoringAutoplay: picture done and the next one is ready");
}
