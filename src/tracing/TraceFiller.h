#pragma once
#include <optional>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "tracing/GeometryContainer.h"

class TracePainter;

// Paints a figure by itself up to a share of its length (or up to the start of a piece) and
// says which piece and point that reaches, so trace input can be put there with SetProgress:
// for the hand's demonstration, the driver's sweep, and a figure restored half traced.
class TraceFiller : public Component {
public:
    static constexpr float Eps = 0.005f;

    Ref<::TracePainter> TracePainter;
    Ref<::GeometryContainer> GeometryContainer;

    void Init();
    void UpdateProgress(float progress);
    void UpdateProgress(float progress, int& geometry, int& point);
    // Every piece before `geometry` whole, and the first point of `geometry`.
    void UpdateGeometryProgress(int geometry);

    int GeometryIndex() const { return geometryIndex; }
    int PointIndex() const { return pointIndex; }

    static void Reflect(ClassBuilder<TraceFiller>& t);

private:
    void Paint(int piece, int lastPoint, std::optional<Vector2> partial);
    void Draw(std::vector<Vector2>& list, std::optional<Vector2> point);

    std::vector<GeometryRange> geometryRanges;
    bool inited = false;
    int geometryIndex = 0;
    int pointIndex = 0;
};
