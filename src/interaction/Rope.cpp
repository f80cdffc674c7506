/*
 * Simulates a chain of points in FixedUpdate and copies it to the line renderer in LateUpdate. The
 * first FixedUpdate with canSimulate set reads the starting points from the line, so the line must
 * hold them by then. Each step first moves the points freely, then corrects the distances between
 * neighbours over many passes.
 */
#include "interaction/Rope.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

void Rope::Reflect(ClassBuilder<Rope>& t) {
    t.Field("anchorPoint", &Rope::anchorPoint)
        .Field("ropeSegLen", &Rope::ropeSegLen)
        .Field("canSimulate", &Rope::canSimulate);
}

void Rope::Init() {
    // Set before the line is looked up, so an object without one tries once and then stays an
    // empty rope.
    isInit = true;
    _line = GetComponent<LineRenderer>();
    if (!_line) return;
    segmentLength = _line->PositionCount();
    ropeSegments.clear();
    for (int i = 0; i < segmentLength; ++i) ropeSegments.emplace_back(_line->GetPosition(i));
}

void Rope::FixedUpdate() {
    if (!canSimulate) return;
    if (!isInit) Init();
    Simulate();
}

void Rope::Simulate() {
    // A rope without points (no line to draw it) has nothing to hang.
    if (ropeSegments.empty()) return;
    const Vector3 gravity{0, Gravity, 0};
    const float dt = Time::FixedDeltaTime();
    // Starts at 1 because the first point is placed by the anchor, or stays put without one.
    for (size_t i = 1; i < ropeSegments.size(); ++i) {
        RopeSegment& s = ropeSegments[i];
        const Vector3 velocity = s.posNow - s.posOld;
        // Must come before the move: the next step's velocity is the difference of the two,
        // including what the constraints add to posNow.
        s.posOld = s.posNow;
        s.posNow += velocity + gravity * dt;
    }
    // Correcting one pair disturbs the next, so a single pass would leave visible stretch;
    // repeating it spreads the error along the rope.
    for (int k = 0; k < ConstraintPasses; ++k) ApplyConstraint();
}

void Rope::ApplyConstraint() {
    if (anchorPoint) ropeSegments.front().posNow = anchorPoint->Position();
    for (size_t i = 0; i + 1 < ropeSegments.size(); ++i) {
        RopeSegment& a = ropeSegments[i];
        RopeSegment& b = ropeSegments[i + 1];
        const Vector3 d = a.posNow - b.posNow;
        const float dist = glm::length(d);
        const float error = std::fabs(dist - ropeSegLen);
        // Two points on top of each other have no direction to be pushed apart along.
        Vector3 direction{0, 0, 0};
        if (dist > ropeSegLen)
            direction = d / dist;
        else if (dist < ropeSegLen && dist > 0)
            direction = -d / dist;
        // With ropeSegLen 0.25 and points 0.35 apart the error is 0.1. In the first pair b moves
        // the whole 0.1 towards a, which must stay on the anchor; in later pairs each point moves
        // 0.05.
        const Vector3 change = direction * error;
        if (i == 0) {
            b.posNow += change;
        } else {
            a.posNow -= change * 0.5f;
            b.posNow += change * 0.5f;
        }
    }
}

void Rope::LateUpdate() {
    if (!canSimulate || !_line) return;
    // segmentLength starts at 35 whatever the line holds, so the count is also bounded by the
    // points that exist.
    const int n = std::min(segmentLength, static_cast<int>(ropeSegments.size()));
    for (int i = 0; i < n; ++i) _line->SetPosition(i, ropeSegments[static_cast<size_t>(i)].posNow);
}
