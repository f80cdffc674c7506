#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class LineRenderer;

// One point of a rope: where it is and where it was one physics step ago (its velocity).
struct RopeSegment {
    Vector3 posNow, posOld;
    explicit RopeSegment(Vector3 pos) : posNow(pos), posOld(pos) {}
};

// A rope hanging from `anchorPoint`, drawn by the object's line renderer. Its points start where
// the line's points are, fall under a light gravity each physics step (Verlet: the velocity is
// the last step's movement) and are pulled back to `ropeSegLen` apart; the first point stays on
// the anchor, so a swinging sign or a dangling toy follows whatever it hangs from.
class Rope : public Component {
public:
    Ref<Transform> anchorPoint;
    std::vector<RopeSegment> ropeSegments;
    float ropeSegLen = 0.25f;
    int segmentLength = 35;
    bool canSimulate = false;
    bool isInit = false;

    static constexpr int ConstraintPasses = 50;
    static constexpr float Gravity = -1.5f;

    void FixedUpdate() override;
    void LateUpdate() override;

    static void Reflect(ClassBuilder<Rope>& t);

private:
    void Init();
    void Simulate();
    void ApplyConstraint();
    Ref<LineRenderer> _line;
};
