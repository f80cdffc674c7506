#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class Camera;
class Renderer2D;
class SpriteMask;

// Renderer-internal: what a frame draws, gathered from the scene tree and sorted. Renderers
// sort by sorting layer, order in layer, then farther (larger z) first, then hierarchy order;
// a SortingGroup's subtree sorts inside the group, and the group sorts as one node. A sprite
// mask becomes two nodes, where its range begins and where it ends.
struct SceneList {
    struct Node {
        enum class Kind : uint8_t { Draw, Group, MaskBegin, MaskEnd };
        Kind kind = Kind::Draw;
        uint8_t phase = 0;  // at equal layer and order, masks open and close after the renderers
        int layer = 0, order = 0;
        float z = 0;
        uint32_t seq = 0;
        int objectLayer = 0;
        Renderer2D* renderer = nullptr;
        SpriteMask* mask = nullptr;
        int group = -1;
    };
    std::vector<std::vector<Node>> groups;  // [0] is the root list
    std::vector<Node> overlays;
    size_t groupCount = 0;
};

namespace SceneRenderer {
// Reuses `out`'s storage.
void Collect(SceneList& out);
void DrawWorld(const SceneList& list, const Camera& camera);
struct OverlayPass {
    int id, order;
    std::function<void()> draw;
};
void DrawOverlays(const SceneList& list, const std::vector<OverlayPass>& passes);
}  // namespace SceneRenderer
