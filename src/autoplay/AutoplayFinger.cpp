/*
 * Plays taps, drags and traced paths on one virtual finger. World points and UI rects are first
 * turned into screen positions, then the routines press, move and release over several frames.
 * They all share gFinger, so a gesture has to finish before the next one starts, or their strokes
 * would mix.
 */
#include "autoplay/AutoplayFinger.h"

#include "platform/core/Time.h"
#include "platform/input/VirtualFinger.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
VirtualFinger gFinger = VirtualFinger::WithKey(VirtualFinger::AutoplayKey);

// A move every frame along a straight leg, on game time, ending exactly at `to`.
Routine Glide(Vector2 from, Vector2 to, float seconds) {
    float start = Time::Now();
    for (;;) {
        co_await Wait::NextFrame{};
        // On a 2 s leg from x 100 to 300, 0.5 s gives t 0.25 and x 150; a late frame at 2.1 s is
        // held at 1. Zero seconds jumps to the end without dividing.
        float t = seconds > 0 ? std::min(1.f, (Time::Now() - start) / seconds) : 1.f;
        gFinger.Move(from + (to - from) * t);
        if (t >= 1.f) break;
    }
}
}  // namespace

Vector2 AutoplayFinger::ScreenOf(Vector3 world) {
    return VirtualFinger::ScreenOf(world).value_or(Vector2{0, 0});
}

Vector2 AutoplayFinger::ScreenOf(const RectTransform* rect) {
    if (!rect) return {0, 0};
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    if (Canvas* canvas = Canvas::RootCanvasOf(rect->Owner())) return canvas->WorldToScreen(centre);
    return ScreenOf(centre);
}

void AutoplayFinger::Down(Vector2 screen) {
    gFinger.Down(screen);
}
void AutoplayFinger::Move(Vector2 screen) {
    gFinger.Move(screen);
}
void AutoplayFinger::Up(Vector2 screen) {
    gFinger.Up(screen);
}

Routine AutoplayFinger::Tap(Vector2 screen) {
    Down(screen);
    // Keeps press and release in separate frames.
    co_await Wait::NextFrame{};
    Up(screen);
    co_await Wait::NextFrame{};
}

Routine AutoplayFinger::TapWorld(Vector3 world) {
    co_await Tap(ScreenOf(world));
}

Routine AutoplayFinger::Drag(Vector2 from, Vector2 to, float seconds) {
    Down(from);
    co_await Glide(from, to, seconds);
    Up(to);
    co_await Wait::NextFrame{};
}

Routine AutoplayFinger::DragWorld(Vector3 from, Vector3 to, float seconds) {
    co_await Drag(ScreenOf(from), ScreenOf(to), seconds);
}

Routine AutoplayFinger::TraceWorld(std::vector<Vector3> points, float secondsPerLeg) {
    if (points.empty()) co_return;
    Down(ScreenOf(points.front()));
    // The finger stays down between legs; four points make three legs.
    for (size_t i = 1; i < points.size(); ++i)
        co_await Glide(ScreenOf(points[i - 1]), ScreenOf(points[i]), secondsPerLeg);
    Up(ScreenOf(points.back()));
    co_await Wait::NextFrame{};
}
