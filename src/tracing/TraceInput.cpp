/*
 * Moves the brush along the figure's points after a finger and queues the covered stretch for
 * painting. Update lets a busy mover run first; otherwise it follows one finger, where DownStep
 * starts the drag, PressStep repeats PathCheck as long as the target allows a further step, and
 * UpStep ends the drag. ForwardMove and BackwardMove do the stepping: they change geometryIndex
 * and pointIndex, collect drawPositions and raise the piece events. Angles, progress and the
 * neighbouring points are all worked out from those two indices.
 */
#include "tracing/TraceInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tracing/MathHelper.h"
#include "tracing/TraceBrushMoverBase.h"
#include "tracing/TracePainter.h"

ENUM_NAMES(TraceInput::Move, {"Forward", TraceInput::Move::Forward}, {"Backward", TraceInput::Move::Backward})

void TraceInput::Reflect(ClassBuilder<TraceInput>& t) {
    t.Field("Camera", &TraceInput::Camera)
        .Field("TracePainter", &TraceInput::TracePainter)
        .Field("GeometryContainer", &TraceInput::GeometryContainer)
        .Field("BrushMover", &TraceInput::BrushMover)
        .Field("MoveDirection", &TraceInput::MoveDirection)
        .Field("ConnectRadius", &TraceInput::ConnectRadius)
        .Field("BreakRange", &TraceInput::BreakRange)
        .Field("UpdateOnDown", &TraceInput::UpdateOnDown)
        .Field("rotateBrush", &TraceInput::rotateBrush)
        .Field("OnBrake", &TraceInput::OnBrake)
        .Field("OnGeometryStart", &TraceInput::OnGeometryStart)
        .Field("OnGeometryFinish", &TraceInput::OnGeometryFinish)
        .Field("OnGeometryCancel", &TraceInput::OnGeometryCancel)
        .Field("OnAllGeometryFinish", &TraceInput::OnAllGeometryFinish)
        .Field("OnProgress", &TraceInput::OnProgress);
}

namespace {
// PointsOf returns a reference, so its empty answer must be an object that outlives the call.
const std::vector<Vector3> kNoPoints;

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}
float Planar(Vector3 a, Vector3 b) {
    return glm::length(Flat(a) - Flat(b));
}
}  // namespace

// ---- points of the figure ----

const std::vector<GeometryData>* TraceInput::Segments() const {
    auto* container = GeometryContainer.Get();
    // A missing container and an empty one look the same to callers, so one null test covers both.
    if (!container || container->SegmentsData.empty()) return nullptr;
    return &container->SegmentsData;
}

const std::vector<Vector3>& TraceInput::PointsOf(int geometry) const {
    const auto* s = Segments();
    // Indices outside the figure are allowed here: NextPoint and PreviousPoint ask for the
    // neighbours of the last and the first piece without a test of their own.
    if (!s || geometry < 0 || geometry >= static_cast<int>(s->size())) return kNoPoints;
    return (*s)[static_cast<size_t>(geometry)].Points;
}

Geometry* TraceInput::CurrentGeometry() const {
    const auto* s = Segments();
    if (!s || geometryIndex < 0 || geometryIndex >= static_cast<int>(s->size())) return nullptr;
    return (*s)[static_cast<size_t>(geometryIndex)].Object.Get();
}

// Gives -1 for a piece without points, which makes FigureFinished true at index 0.
int TraceInput::LastPointIndex() const {
    return static_cast<int>(PointsOf(geometryIndex).size()) - 1;
}

int TraceInput::LastGeometryIndex() const {
    const auto* s = Segments();
    return s ? static_cast<int>(s->size()) - 1 : -1;
}

// Also true when there are no segments, which keeps PathCheck and DotStep from stepping forward.
bool TraceInput::AllFinished() const {
    const auto* s = Segments();
    return FigureFinished() && (!s || geometryIndex + 1 >= static_cast<int>(s->size()));
}

Vector3 TraceInput::CurrentPoint() const {
    const auto& points = PointsOf(geometryIndex);
    if (points.empty()) return BrushPosition();
    return points[static_cast<size_t>(std::clamp(pointIndex, 0, static_cast<int>(points.size()) - 1))];
}

Vector3 TraceInput::NextPoint() const {
    const auto& points = PointsOf(geometryIndex);
    if (points.empty()) return BrushPosition();
    if (pointIndex + 1 < static_cast<int>(points.size())) return points[static_cast<size_t>(pointIndex + 1)];
    // Point 0 of the next piece is the joint itself; the way on is its point 1.
    const auto& next = PointsOf(geometryIndex + 1);
    if (next.size() > 1) return next[1];
    return points.back();
}

Vector3 TraceInput::PreviousPoint() const {
    const auto& points = PointsOf(geometryIndex);
    if (points.empty()) return BrushPosition();
    if (pointIndex > 0 && pointIndex < static_cast<int>(points.size()))
        return points[static_cast<size_t>(pointIndex - 1)];
    // The last point of the piece before is taken as the joint, so the way back is the point ahead
    // of it: index 3 of 5 points. At the start of the figure the current point itself comes back.
    const auto& previous = PointsOf(geometryIndex - 1);
    if (previous.size() > 1) return previous[previous.size() - 2];
    return points[0];
}

// ---- brush ----

Vector3 TraceInput::BrushPosition() const {
    Transform* brush = TracePainter ? TracePainter->BrushObject.Get() : nullptr;
    return brush ? brush->Position() : Vector3(0);
}

void TraceInput::PutBrush(Vector3 p) {
    Transform* brush = TracePainter ? TracePainter->BrushObject.Get() : nullptr;
    // The figure decides x and y alone; the brush keeps its own depth.
    if (brush) brush->SetPosition({p.x, p.y, brush->Position().z});
}

void TraceInput::ApplyBrushAngle() {
    if (!TracePainter || !TracePainter->SetBrushAngleFollowPath() || !rotateBrush) return;
    Transform* brush = TracePainter->BrushObject.Get();
    if (!brush || !Segments()) return;
    // The angle runs from the next point back to the current one: c = (0, 0) and n = (1, 0) give
    // atan2(0, -1) = 180 degrees before the offset is added.
    Vector3 c = CurrentPoint(), n = NextPoint();
    Vector3 e = brush->LocalEulerAngles();
    float angle = glm::degrees(std::atan2(c.y - n.y, c.x - n.x)) + TracePainter->BrushAngleOffset();
    brush->SetLocalEulerAngles({e.x, e.y, angle});
}

void TraceInput::ApplyMoverAngle() {
    if (!BrushMover || !TracePainter) return;
    if (!TracePainter->SetBrushAngleFollowPath()) {
        BrushMover->DisableFollowingPath();
        return;
    }
    // ForwardMove and BackwardMove change the indices before they call StartMove, so a call from
    // OnMoveStarted gives the heading on the piece the brush is going to.
    Vector3 c = CurrentPoint(), n = NextPoint();
    BrushMover->EnableFollowingPath(glm::degrees(std::atan2(c.y - n.y, c.x - n.x)) +
                                    TracePainter->BrushAngleOffset());
}

void TraceInput::SetBrushPosition() {
    if (!Segments()) return;
    PutBrush(CurrentPoint());
    ApplyBrushAngle();
}

// ---- lifecycle ----

void TraceInput::Start() {
    if (!Camera) Camera = ::Camera::Main();
    // The container builds its points in its first frame, after this one; the brush must stand
    // on the figure before the first touch, so the points are made now.
    if (auto* container = GeometryContainer.Get(); container && container->UpdateSegmentsData) {
        container->UpdateSegmentsData = false;
        container->UpdateSegments();
    }
    if (TraceBrushMoverBase* mover = BrushMover.Get()) {
        mover->Init(TracePainter ? TracePainter->BrushObject.Get() : nullptr);
        ApplyMoverAngle();
        Ref<TraceInput> self(this);
        // Painting is off during the glide so that the gap between two pieces stays bare.
        // Switching it off also makes the painter forget its last position, so the next stroke
        // does not join the old one.
        mover->OnMoveStarted = [self] {
            if (!self) return;
            self->ApplyBrushAngle();
            self->ApplyMoverAngle();
            if (self->TracePainter) self->TracePainter->SetCanDraw(false);
        };
        mover->OnMoveFinished = [self] {
            if (!self) return;
            self->ApplyBrushAngle();
            if (self->TracePainter) self->TracePainter->SetCanDraw(true);
        };
    }
    // Needs the points built above; without segments it leaves the brush where it is.
    SetBrushPosition();
    if (!Input::MultiTouchEnabled()) Input::SetMultiTouchEnabled(true);
}

void TraceInput::Update() {
    // Touches are not read while the brush glides. A finger put down in that time is not picked up
    // afterwards, because a touch is claimed in its Began phase.
    if (BrushMover && BrushMover->IsBusy()) {
        BrushMover->Move();
        return;
    }
    // A figure finished in one direction can be traced in the other, so the flag is dropped; the
    // indices stay where they are.
    if (MoveDirection != previousMoveForward) {
        finished = false;
        previousMoveForward = MoveDirection;
    }
    for (const Touch& touch : Input::Touches()) {
        const bool began = touch.phase == TouchPhase::Began;
        // The finger is claimed even when DownStep finds it off the brush. No drag starts then,
        // and this finger must lift before another one can be taken.
        if (began && fingerId == -1) {
            fingerId = touch.fingerId;
            clickPosition = PointerPosition(touch.position);
            DownStep();
            continue;
        }
        if (touch.fingerId != fingerId) continue;
        clickPosition = PointerPosition(touch.position);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            fingerId = -1;
            UpStep();
        } else if (dragStarted && touch.phase == TouchPhase::Moved) {
            PressStep();
        }
        // A hand-over released the finger: the rest of this frame's touches cannot take it.
        if (BrushMover && BrushMover->IsBusy()) break;
    }
}

Vector2 TraceInput::PointerPosition(Vector2 screen) const {
    if (TracePainter && TracePainter->IsCanvasOverlay()) return screen;
    const ::Camera* camera = Camera.Get();
    if (!camera) return screen;
    // The depth is the camera's distance to the plane z = 0, where the figure is traced: a camera
    // at z = -10 gives 10.
    float depth = -camera->GetTransform()->Position().z;
    return Flat(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
}

// ---- steps ----

void TraceInput::DownStep() {
    if (!TracePainter) return;
    Vector2 brush = Flat(BrushPosition());
    // The press must fall in a box centred on the brush. With bounds 2 wide and 1 extra, it may be
    // up to 1.5 away on x.
    Vector2 size = TracePainter->BrushBoundsSize() + TracePainter->BrushExtraBounds;
    Vector2 d = glm::abs(clickPosition - brush);
    if (d.x > size.x * 0.5f || d.y > size.y * 0.5f) return;
    if (!finished)
        if (Geometry* g = CurrentGeometry()) OnGeometryStart.Invoke(g);
    dragStarted = true;
    // Taken off the finger's position in later steps, so a brush grabbed near its edge does not
    // jump to the finger.
    dragOffset = clickPosition - brush;
    if (UpdateOnDown) {
        // The point is given twice because the painter drops lists of fewer than two positions.
        TracePainter->AddToRenderQueue({clickPosition, clickPosition});
        TracePainter->UpdateOnce = true;
    }
    // A dot is done by the press itself: one step is tried at once, without waiting for the finger
    // to move.
    if (Geometry* g = CurrentGeometry(); g && g->CurveType() == Geometry::Type::Dot) DotStep();
}

void TraceInput::DotStep() {
    Vector3 p = BrushPosition();
    Vector2 target = clickPosition - dragOffset;
    if (MoveDirection == Move::Forward) {
        if (AllFinished()) return;
        ForwardMove(target, p);
    } else {
        BackwardMove(target, p);
    }
    SingleUpdateStep(p);
}

// Does a whole stroke in one call. UpStep ends the drag, so later moves of the same finger do
// nothing. If the step added no position of its own, the list holds one point and the painter
// drops it; UpdateOnce then still asks for a mark at the brush.
void TraceInput::SingleUpdateStep(Vector3 p) {
    PutBrush(p);
    OnProgress.Invoke(Progress());
    drawPositions.push_back(Flat(p));
    Queue();
    UpStep();
    if (TracePainter) TracePainter->UpdateOnce = true;
}

void TraceInput::PressStep() {
    if (!Segments()) {
        LogSink::Warning("Can't find segments data!");
        return;
    }
    Vector3 p = BrushPosition();
    // A BreakRange of -1 turns this test off. After a break the finger stays claimed, so it has to
    // lift and press on the brush again.
    if (BreakRange != -1 && glm::length(clickPosition - Flat(p)) > BreakRange) {
        OnBrake.Invoke();
        dragStarted = false;
        return;
    }
    // The stroke starts where the brush stands now, before the steps below add the points they
    // pass.
    drawPositions.push_back(Flat(p));
    Vector2 target = clickPosition - dragOffset;
    // A pass that returns true has gone on by one point, so a fast finger can cover many points in
    // one event. When the cap ends the loop, p keeps what was reached.
    for (int i = 0; i < MaxIterationsCount && PathCheck(target, p); ++i) {
    }
    // When the mover has taken over, it places the brush, not p. Otherwise the stroke is closed at
    // p, unless p is where it began. The comparison needs the old brush position, so PutBrush
    // comes after it. A step that finished the figure has already added its last point and cleared
    // dragStarted.
    if (!BrushMover || !BrushMover->IsBusy()) {
        if (dragStarted && Flat(p) != Flat(BrushPosition())) drawPositions.push_back(Flat(p));
        PutBrush(p);
        ApplyBrushAngle();
        OnProgress.Invoke(Progress());
    }
    Queue();
}

// Update calls this for a claimed finger that lifts, whether or not it ever hit the brush, so
// OnGeometryCancel can come without an OnGeometryStart before it.
void TraceInput::UpStep() {
    if (!finished)
        if (Geometry* g = CurrentGeometry()) OnGeometryCancel.Invoke(g);
    dragStarted = false;
    dragOffset = {0, 0};
}

void TraceInput::Queue() {
    if (TracePainter) TracePainter->AddToRenderQueue(drawPositions);
    drawPositions.clear();
}

// Tries one step along the figure. The move comes last in each condition because it changes the
// indices and raises events, which must not happen when the target fails the tests before it.
bool TraceInput::PathCheck(Vector2 target, Vector3& p) {
    const Vector2 c = Flat(CurrentPoint());
    if (MoveDirection == Move::Forward) {
        const bool ahead = MathHelper::HalfSpace(MathHelper::GetPerpendiculars(c, Flat(NextPoint())), target);
        return !AllFinished() && ahead && ForwardMove(target, p);
    }
    const bool ahead = MathHelper::HalfSpace(MathHelper::GetPerpendiculars(c, Flat(PreviousPoint())), target);
    return ahead && BackwardMove(target, p);
}

// Brings p as far towards the next point as the target allows, and advances the index once that
// point is within ConnectRadius. With a radius of 0.1, q at 0.2 from n moves p and returns false;
// q at 0.05 counts as arrived. p changes to q just when q is nearer to n, so the forward brush
// does not slide back.
bool TraceInput::ForwardMove(Vector2 target2, Vector3& p) {
    const Vector3 v = PreviousPoint(), c = CurrentPoint(), n = NextPoint();
    const Vector3 target(target2, c.z);
    Vector3 candidate = v;
    float t = MathHelper::NearestPointOnLine(c, c - n, target);
    if (t < ConnectRadius) {
        Vector3 q = MathHelper::NearestPointOnFiniteLine(c, n, target);
        // In the plane: a brush that stands in front of the figure must not count as further back.
        if (Planar(q, n) < Planar(p, n)) p = q;
        candidate = q;
    }
    if (Planar(candidate, n) >= ConnectRadius) return false;

    // Between the inner points p snaps to the point reached, which puts the corner itself into the
    // stroke. True asks the caller to try the next edge with the same target.
    pointIndex += 1;
    if (pointIndex < LastPointIndex()) {
        p = CurrentPoint();
        drawPositions.push_back(Flat(p));
        return true;
    }
    Geometry* piece = CurrentGeometry();
    // The end of the figure. The indices stay on the last point, and finished is set before the
    // events, so handlers already see the figure as done and UpStep raises no cancel.
    if (geometryIndex >= LastGeometryIndex()) {
        p = PointsOf(geometryIndex).back();
        drawPositions.push_back(Flat(p));
        finished = true;
        dragStarted = false;
        OnGeometryFinish.Invoke(piece);
        OnAllGeometryFinish.Invoke(piece);
        return false;
    }
    // Raised before the index changes, so a handler that asks for CurrentGeometry still gets the
    // finished piece. Its last point is copied for the same reason.
    OnGeometryFinish.Invoke(piece);
    const Vector3 lastOfFinished = PointsOf(geometryIndex).back();
    geometryIndex += 1;
    pointIndex = 0;
    Geometry* next = CurrentGeometry();
    // A continuing piece keeps the drag alive and its first point joins the same stroke. Any other
    // piece ends the drag here.
    dragStarted = next && next->ShouldContinue;
    if (dragStarted) {
        p = CurrentPoint();
        drawPositions.push_back(Flat(p));
        return true;
    }
    // With a mover the brush glides over and the finger is let go. Without one p jumps to the new
    // start; the finger stays claimed but must lift before it can drag again.
    if (BrushMover) {
        float z = BrushPosition().z;
        BrushMover->StartMove(piece, {lastOfFinished.x, lastOfFinished.y, z}, next,
                              {CurrentPoint().x, CurrentPoint().y, z});
        fingerId = -1;
    } else {
        p = CurrentPoint();
    }
    // Ends the stroke on the finished piece. As dragStarted is false, PressStep does not add the
    // new start, and no line crosses the gap.
    drawPositions.push_back(Flat(lastOfFinished));
    dragStarted = false;
    return false;
}

// The counterpart of ForwardMove towards the previous point. Here p follows q without a
// comparison, so it can move either way along the edge.
bool TraceInput::BackwardMove(Vector2 target2, Vector3& p) {
    const Vector3 n = NextPoint(), c = CurrentPoint(), v = PreviousPoint();
    const Vector3 target(target2, c.z);
    Vector3 candidate = n;
    float t = MathHelper::NearestPointOnLine(c, c - v, target);
    if (t < ConnectRadius) {
        Vector3 q = MathHelper::NearestPointOnFiniteLine(c, v, target);
        p = q;
        candidate = q;
    }
    if (Planar(candidate, v) >= ConnectRadius) return false;

    Geometry* piece = CurrentGeometry();
    // Whether the piece being left was joined to the one before it. If so, the drag goes on across
    // the joint and the points passed are not added to the stroke.
    const bool s = piece && piece->ShouldContinue;
    pointIndex -= 1;
    if (pointIndex > 0) {
        p = CurrentPoint();
        if (!s) drawPositions.push_back(Flat(p));
        return dragStarted;
    }
    // Leaving a separate piece raises OnGeometryCancel and then OnGeometryFinish for it, and later
    // OnGeometryCancel for the piece entered; a joined piece raises the finish alone.
    if (!s) {
        OnGeometryCancel.Invoke(piece);
        dragStarted = false;
    }
    OnGeometryFinish.Invoke(piece);
    const Vector3 firstOfLeft = PointsOf(geometryIndex).front();
    geometryIndex -= 1;
    // Back at the start of the figure, which is the finish in this direction. The indices return
    // to 0 before the event, so CurrentGeometry is valid for it.
    if (geometryIndex < 0) {
        geometryIndex = 0;
        pointIndex = 0;
        finished = true;
        p = PointsOf(0).front();
        OnAllGeometryFinish.Invoke(CurrentGeometry());
        return false;
    }
    // Must follow the change of geometryIndex, because LastPointIndex reads the piece it names.
    // Backward tracing enters a piece at its end.
    pointIndex = LastPointIndex();
    if (s) {
        p = CurrentPoint();
        return dragStarted;
    }
    if (BrushMover) {
        float z = BrushPosition().z;
        BrushMover->StartMove(piece, {firstOfLeft.x, firstOfLeft.y, z}, CurrentGeometry(),
                              {CurrentPoint().x, CurrentPoint().y, z});
        fingerId = -1;
    } else {
        p = CurrentPoint();
    }
    drawPositions.push_back(Flat(firstOfLeft));
    OnGeometryCancel.Invoke(CurrentGeometry());
    dragStarted = false;
    return false;
}

// ---- progress ----

void TraceInput::SetProgress(int geometry, int point) {
    // Sets the place without moving the brush; SetBrushPosition does that. The piece is clamped
    // first because the point's limit depends on it: with pieces of 3 and 5 points, (9, 9) becomes
    // piece 1, point 4, and finished is true. An empty figure ends at 0, 0 and is not finished.
    const int last = LastGeometryIndex();
    geometryIndex = std::clamp(geometry, 0, std::max(last, 0));
    pointIndex = std::clamp(point, 0, std::max(LastPointIndex(), 0));
    finished = last >= 0 && geometryIndex == last && pointIndex == LastPointIndex();
}

void TraceInput::InitRanges() {
    const auto* s = Segments();
    geometryRanges = s ? GeometryContainer::BuildRanges(*s) : std::vector<GeometryRange>{};
    // Kept with the ranges so that Progress can tell when the container's points are no longer the
    // ones measured here.
    rangesVersion = GeometryContainer ? GeometryContainer->SegmentsVersion() : -1;
    rangesInited = true;
}

float TraceInput::Progress() {
    // Rebuilt with the points, so a refitted figure does not mix old and new lengths.
    if (!rangesInited || (GeometryContainer && GeometryContainer->SegmentsVersion() != rangesVersion))
        InitRanges();
    if (geometryRanges.empty() || geometryIndex >= static_cast<int>(geometryRanges.size()))
        return finished ? 1.f : 0.f;
    const float total = geometryRanges.back().End;
    // A figure with next to no length would make the divisor below zero or negative, so it counts
    // as all or nothing.
    if (total <= Eps) return finished ? 1.f : 0.f;
    const auto& points = PointsOf(geometryIndex);
    // Adds the pieces before, the edges passed in this piece and the way from the current point to
    // the brush. With Start 10, 4 passed, the brush 1 further and a total of 20, this gives about
    // 0.75. Taking Eps off the total lets a full trace reach 1 in spite of rounding.
    float covered = geometryRanges[static_cast<size_t>(geometryIndex)].Start +
                    GeometryContainer::PlanarLength(points, static_cast<size_t>(std::max(pointIndex, 0))) +
                    Planar(CurrentPoint(), BrushPosition());
    return std::clamp(covered / (total - Eps), 0.f, 1.f);
}
