#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "tracing/Geometry.h"

// One piece as a polyline in world space, in tracing order (at least two points).
struct GeometryData {
    Ref<Geometry> Object;
    std::vector<Vector3> Points;
};

// Where a piece lies along the whole figure, by 2D path length.
struct GeometryRange {
    float Start = 0;
    float End = 0;
    Ref<::Geometry> Geometry;
};

// The figure: its pieces in tracing order (Objects) and those pieces as world-space polylines
// (SegmentsData). Trace input, the painter's filler and the hand read the polylines; the
// pieces stay as authored. Geometry indices count only the pieces that made it into
// SegmentsData, so a missing entry or a plain Geometry shifts the ones after it.
class GeometryContainer : public Component {
public:
    std::vector<Ref<Geometry>> Objects;
    std::vector<GeometryData> SegmentsData;
    bool UpdateSegmentsData = true;

    void Update() override;
    // Rebuilds SegmentsData now, from this object's world position, rotation and scale.
    void UpdateSegments();
    // Bumped by every rebuild, so holders of ranges can tell theirs are stale.
    int SegmentsVersion() const { return _version; }

    // One range per piece of `segments`, the first starting at 0; z is ignored.
    static std::vector<GeometryRange> BuildRanges(const std::vector<GeometryData>& segments);
    static float PlanarLength(const std::vector<Vector3>& points, size_t upToPoint);

    static void Reflect(ClassBuilder<GeometryContainer>& t);

private:
    int _version = 0;
};
