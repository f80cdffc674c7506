/*
 * Turns touches into strokes, keyed by finger id, with one lane for each surface the finger
 * paints. Each frame FollowStrokes extends and ends the known strokes, then BeginStrokes opens new
 * ones for fresh presses. Both go through Follow, which maps the finger to image pixels, lets the
 * lane's interpolator space the points, and stamps them on the canvas. A stroke is committed by
 * FinishPainting when its finger lifts, vanishes or presses anew, or when input is switched off.
 */
#include "platform/paint/StrokeInputController.h"

#include <map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/paint/PaintController.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/StrokeInterpolator.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Each surface needs its own path, because one finger lands on different pixel coordinates, with
// different spacing, on canvases of different size. The surface reference is tested before each
// use, as the surface may go away during a stroke.
struct Lane {
    Ref<PaintSurface> surface;
    StrokeInterpolator path;
};

struct State {
    bool enabled = true;
    std::map<int, std::vector<Lane>> strokes;  // by finger
};

State& S() {
    static State s;
    return s;
}

// Empties the lanes but leaves the finger's map entry, which the caller must erase, clear or
// overwrite.
void EndStroke(std::vector<Lane>& lanes) {
    for (Lane& l : lanes)
        if (l.surface) l.surface->Canvas().FinishPainting();
    lanes.clear();
}

bool Usable(PaintSurface* s) {
    return s->processInput && s->IsInitialized() && s->IsActiveAndEnabled() && s->TargetRenderer();
}

// Pixel centres are whole numbers, so an image 100 wide spans -0.5 up to, but not including, 99.5.
bool Inside(const PaintSurface* s, Vector2 at) {
    return at.x >= -0.5f && at.y >= -0.5f && at.x < s->Canvas().Width() - 0.5f &&
           at.y < s->Canvas().Height() - 0.5f;
}

// Works in two passes: the first finds the top-most renderer with a usable surface under the
// finger, the second gathers every usable surface that paints on that renderer, so stacked layers
// are painted together.
std::vector<Lane> SurfacesAt(Vector2 screen) {
    // The top-most renderer under the finger that shows an input-on surface.
    SpriteRenderer* top = nullptr;
    for (PaintSurface* s : PaintSurface::All()) {
        if (!Usable(s)) continue;
        auto at = s->ScreenToTexture(screen);
        if (!at || !Inside(s, *at)) continue;
        SpriteRenderer* r = s->TargetRenderer();
        // Sorting layer decides first and sortingOrder only within the same layer. On a full tie
        // the surface earlier in the registry wins, because both comparisons are strict.
        if (!top || r->SortingLayerIndex() > top->SortingLayerIndex() ||
            (r->SortingLayerIndex() == top->SortingLayerIndex() && r->sortingOrder > top->sortingOrder))
            top = r;
    }
    std::vector<Lane> lanes;
    if (!top) return lanes;
    for (PaintSurface* s : PaintSurface::All())
        if (Usable(s) && s->TargetRenderer() == top) lanes.push_back({s, {}});
    return lanes;
}

void Stamp(PaintSurface& s, Vector2 at) {
    PaintCanvas& c = s.Canvas();
    const PaintController& shared = PaintController::Instance();
    // Copied into the surface's brush before each stamp, so a change to the shared settings shows
    // from the next stamp on, even within a stroke.
    if (shared.UseSharedSettings) {
        c.Brush().color = shared.SharedBrushColor;
        c.Brush().size = shared.SharedBrushSize;
    }
    c.DrawPoint(at);
}

void Follow(std::vector<Lane>& lanes, Vector2 screen) {
    std::vector<Vector2> points;
    for (Lane& l : lanes) {
        // A skipped lane keeps its last position, so if its input comes back during the stroke,
        // the path continues from there.
        if (!l.surface || !l.surface->processInput || !l.surface->IsInitialized()) continue;
        auto at = l.surface->ScreenToTexture(screen);
        if (!at) continue;
        PaintCanvas& c = l.surface->Canvas();
        points.clear();
        if (!l.path.Active()) {
            points.push_back(l.path.Begin(*at));
        } else {
            const float size = PaintController::Instance().UseSharedSettings
                                   ? PaintController::Instance().SharedBrushSize
                                   : c.Brush().size;
            // Brush size is in world units and the path in pixels: size 0.1 at 100 pixels per unit
            // gives 0.5 * 0.1 * 100 = 5 pixels between stamps.
            l.path.MoveTo(*at, 0.5f * size * c.PixelsPerUnit(), points);
        }
        for (Vector2 p : points) Stamp(*l.surface, p);
    }
}

// Before the UI's pointer handlers: moves and lifts, so a pointer-up handler that merges the
// stroke sees all of it.
void FollowAndEnd() {
    State& s = S();
    if (!s.enabled) return;
    for (const Touch& t : Input::Touches()) {
        auto it = s.strokes.find(t.fingerId);
        // A touch in its Began phase is left to Begin, even if its id still has an old stroke;
        // following it would draw a line from the old stroke to the new press.
        if (it == s.strokes.end() || t.phase == TouchPhase::Began) continue;
        // Runs before the end check, so the stretch up to the lifting point is painted before the
        // stroke is committed.
        Follow(it->second, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            EndStroke(it->second);
            s.strokes.erase(it);
        }
    }
    // Fingers that went without an end (input reset) commit what they painted.
    for (auto it = s.strokes.begin(); it != s.strokes.end();) {
        bool seen = false;
        for (const Touch& t : Input::Touches()) seen = seen || t.fingerId == it->first;
        if (seen) {
            ++it;
        } else {
            EndStroke(it->second);
            it = s.strokes.erase(it);
        }
    }
}

// After the UI's pointer handlers: presses, so a pointer-down handler that switches input on or
// sets the brush is seen by the first stamp.
void Begin() {
    State& s = S();
    if (!s.enabled) return;
    for (const Touch& t : Input::Touches()) {
        if (t.phase != TouchPhase::Began) continue;
        // The finger id is in use again without an end having been seen, so the old stroke is
        // committed before its entry is replaced or erased.
        if (auto it = s.strokes.find(t.fingerId); it != s.strokes.end()) EndStroke(it->second);
        std::vector<Lane> lanes = SurfacesAt(t.position);
        if (lanes.empty()) {
            s.strokes.erase(t.fingerId);
            continue;
        }
        // The lanes are new, so this only places the first stamp, at the press itself.
        Follow(lanes, t.position);
        s.strokes[t.fingerId] = std::move(lanes);
    }
}

}  // namespace

bool StrokeInputController::Enabled() {
    return S().enabled;
}

void StrokeInputController::SetEnabled(bool enabled) {
    State& s = S();
    // Fingers still down do not resume when input is switched on again; a stroke starts only from
    // a new press.
    if (s.enabled && !enabled)
        for (auto& [finger, lanes] : s.strokes) EndStroke(lanes);
    if (!enabled) s.strokes.clear();
    s.enabled = enabled;
}

// Counts fingers, not surfaces: one finger painting two stacked surfaces is one stroke.
int StrokeInputController::ActiveStrokes() {
    return static_cast<int>(S().strokes.size());
}

// Unlike SetEnabled(false), this forgets the strokes without finishing them on their canvases.
void StrokeInputController::Reset() {
    S().strokes.clear();
    S().enabled = true;
}

void StrokeInputController::FollowStrokes() {
    FollowAndEnd();
}
void StrokeInputController::BeginStrokes() {
    Begin();
}
