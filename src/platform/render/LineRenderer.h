#pragma once
#include <memory>
#include <vector>

#include "platform/render/DrawItem.h"
#include "platform/render/Renderer2D.h"

class Sprite;

// A polyline through `positions`, in world space (default) or in the object's local space. Width
// and colour run from the start values to the end values along its length; loop closes it.
// Corners are mitred (bevelled past a sharp angle), and numCapVertices > 0 rounds both ends.
// Positions may change every frame (a rope writes them in LateUpdate).
//
//   { "type": "LineRenderer", "positions": [[-2, 0], [0, 1], [2, 0]], "startWidth": 0.2,
//     "startColor": "#FF5A5F", "endColor": "#9B5DE5", "numCapVertices": 6 }
class LineRenderer : public Renderer2D {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    float widthMultiplier = 1.f;
    Color startColor = Color::White(), endColor = Color::White();
    int numCapVertices = 0;
    std::shared_ptr<Sprite> sprite;  // stretched along the line; null: plain colour

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    Bounds GetBounds() const override;
    void Render() override;

    static void Reflect(ClassBuilder<LineRenderer>& t);

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
};
