#include "coloring/bynumber/ColorByNumberAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "coloring/ColoringManager.h"
#include "coloring/bynumber/ColorByNumberManager.h"
#include "coloring/game/ColoringPictureSequence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
Routine TapButton(ColorByNumberManager* m, int i) {
    if (!m || i >= static_cast<int>(m->Buttons().size()) || !m->Buttons()[i]) co_return;
    if (auto* rect = dynamic_cast<RectTransform*>(m->Buttons()[i]->GetTransform()))
        co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(rect));
}
}  // namespace

Routine ColorByNumberAutoplay::PlayPicture(Ref<ColoringPictureSequence> sequence, Ref<SceneObject> picture,
                                           int done) {
    Ref<ColorByNumberManager> m = picture->GetComponent<ColorByNumberManager>();
    if (!m) {
        gaveUp = true;
        co_return;
    }
    // A wrong tap first, once per picture: the first paint on an area of the second. Its
    // refill must end before that area can take its own paint.
    if (_wrongTapsFor != done && m->_colorData.size() > 1 && !m->_colorData[1].ColorAreas.empty() &&
        m->_colorData[1].ColorAreas[0]) {
        _wrongTapsFor = done;
        co_await TapButton(m.Get(), 0);
        co_await AutoplayFinger::TapWorld(m->_colorData[1].ColorAreas[0]->Position());
        co_await Wait::Until([&] { return !m || !m->Engine() || m->Engine()->ActiveBucketFills() == 0; });
    }
    int area = 0;
    for (size_t i = 0; m && i < m->_colorData.size(); ++i) {
        co_await TapButton(m.Get(), static_cast<int>(i));
        for (size_t a = 0; m && a < m->_colorData[i].ColorAreas.size(); ++a, ++area) {
            Ref<Transform> marker = m->_colorData[i].ColorAreas[a];
            if (!marker || m->CurrentColor(area) == m->TargetColor(area)) continue;
            // With every fill slot taken a tap would be ignored: a child's next tap comes later.
            co_await Wait::Until([&] {
                return !m || !m->Engine() ||
                       m->Engine()->ActiveBucketFills() < m->Engine()->MaxConcurrentFillLimit;
            });
            if (!m) break;
            co_await AutoplayFinger::TapWorld(marker->Position());
            co_await Wait::Seconds{secondsBetweenTaps};
        }
    }
    LogSink::Info("ColorByNumberAutoplay: picture " + std::to_string(done + 1) + " tapped through");
    // Taps that met a fill already running started nothing: the next round taps again.
    const float tappedAt = Time::Now();
    co_await Wait::Until([&] {
        return !sequence || sequence->PicturesDone() > done ||
               (m && m->Engine() && m->Engine()->ActiveBucketFills() == 0 && Time::Now() - tappedAt > 4);
    });
}
