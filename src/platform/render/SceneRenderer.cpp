/*
 * Turns the scene tree into sorted draw lists and plays them back. Collect files renderers, mask
 * ends and sorting groups as nodes in numbered lists and sorts each list. DrawWorld replays list 0
 * for a camera, descending into a group's list where its node stands, and DrawOverlays interleaves
 * overlay renderers with the given passes. Nodes hold raw component pointers, so a list must be
 * drawn before its components are destroyed.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <climits>
#include <typeindex>
#include <unordered_map>

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/AmbientMotion.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteMask.h"

namespace {
using Node = SceneList::Node;

// What a component is to the pipeline, found once per concrete type: a failing dynamic_cast on
// every component of every object each frame costs more than the rest of the walk.
enum Role : uint8_t { kNothing = 0, kRenderer = 1, kMask = 2, kGroup = 4 };
// Casts once per concrete type and keeps the result as bits, so later components of that type cost
// one map lookup. `c` must not be null, since typeid reads through it.
uint8_t RoleOf(Component* c) {
    static std::unordered_map<std::type_index, uint8_t> roles;
    const std::type_index type(typeid(*c));
    if (auto it = roles.find(type); it != roles.end()) return it->second;
    uint8_t role = (dynamic_cast<Renderer2D*>(c) ? kRenderer : 0) |
                   (dynamic_cast<SpriteMask*>(c) ? kMask : 0) | (dynamic_cast<SortingGroup*>(c) ? kGroup : 0);
    roles.emplace(type, role);
    return role;
}

// Sequence numbers are unique within one Collect, so no two nodes tie and the unstable std::sort
// cannot shuffle equal renderers between frames.
bool Before(const Node& a, const Node& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.phase != b.phase) return a.phase < b.phase;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
}

struct Collector {
    SceneList& list;
    uint32_t seq = 0;

    int NewGroup() {
        // Clearing an old list keeps its capacity. Growing list.groups can move the lists, so
        // callers hold the index and not a reference.
        if (list.groupCount == list.groups.size()) list.groups.emplace_back();
        list.groups[list.groupCount].clear();
        return static_cast<int>(list.groupCount++);
    }

    void Visit(SceneObject* obj, int group) {
        if (!obj->ActiveInHierarchy()) return;
        const auto& components = obj->Components();
        const float z = obj->GetTransform()->Position().z;
        uint8_t roles = 0;
        for (size_t i = 1; i < components.size(); ++i) roles |= RoleOf(components[i].get());
        // The first enabled group wins. Its node goes into the outer list before `group` is
        // switched, so this object's own renderers and masks, like its children, land in the inner
        // list.
        for (size_t i = 1; (roles & kGroup) && i < components.size(); ++i) {
            if (!(RoleOf(components[i].get()) & kGroup)) continue;
            auto* sg = static_cast<SortingGroup*>(components[i].get());
            if (!sg->IsEnabled()) continue;
            int inner = NewGroup();
            Node n;
            n.kind = Node::Kind::Group;
            n.layer = SortingLayers::IndexOf(sg->sortingLayerName);
            n.order = sg->sortingOrder;
            n.z = z;
            n.seq = seq++;
            n.group = inner;
            list.groups[static_cast<size_t>(group)].push_back(n);
            group = inner;
            break;
        }
        for (size_t i = 1; (roles & (kRenderer | kMask)) && i < components.size(); ++i) {
            Component* c = components[i].get();
            const uint8_t role = RoleOf(c);
            if (!role || !c->IsEnabled()) continue;
            if (role & kRenderer) {
                auto* r = static_cast<Renderer2D*>(c);
                Node n;
                n.layer = r->SortingLayerIndex();
                n.order = r->sortingOrder;
                n.z = z;
                n.seq = seq++;
                n.objectLayer = obj->Layer();
                n.renderer = r;
                (r->DrawsInOverlay() ? list.overlays : list.groups[static_cast<size_t>(group)]).push_back(n);
            } else if (role & kMask) {
                auto* m = static_cast<SpriteMask*>(c);
                Node begin, end;
                begin.kind = Node::Kind::MaskBegin;
                end.kind = Node::Kind::MaskEnd;
                // Phase 1 sorts both ends after renderers of equal layer and order, making the
                // back limit exclusive and the front one inclusive: with back 2 and front 5 in one
                // layer, orders 3 to 5 are masked and 2 is not.
                begin.phase = end.phase = 1;
                begin.mask = end.mask = m;
                begin.objectLayer = end.objectLayer = obj->Layer();
                if (m->isCustomRangeActive) {
                    begin.layer = SortingLayers::IndexOf(m->backSortingLayerName);
                    begin.order = m->backSortingOrder;
                    end.layer = SortingLayers::IndexOf(m->frontSortingLayerName);
                    end.order = m->frontSortingOrder;
                } else {
                    // Without a custom range the ends take the extremes, so they enclose the
                    // renderers of this list whatever their layer.
                    begin.layer = begin.order = INT_MIN;
                    end.layer = end.order = INT_MAX;
                }
                begin.seq = seq++;
                end.seq = seq++;
                list.groups[static_cast<size_t>(group)].push_back(begin);
                list.groups[static_cast<size_t>(group)].push_back(end);
            }
        }
        for (const auto& child : obj->Children()) Visit(child.get(), group);
    }
};

void DrawList(const SceneList& list, int group, int cullingMask) {
    for (const Node& n : list.groups[static_cast<size_t>(group)]) {
        if (n.kind == Node::Kind::Group) {
            DrawList(list, n.group, cullingMask);
            continue;
        }
        // Group nodes never get here, so a group's own object layer does not hide its content.
        // Both ends of a mask carry the same layer and are skipped or drawn together, which keeps
        // add and remove paired.
        if (!(cullingMask & (1 << (n.objectLayer & 31)))) continue;
        switch (n.kind) {
            case Node::Kind::Draw:
                if (AmbientMotion::Moves(n.renderer->Owner())) {
                    Renderer::BeginAmbient();
                    n.renderer->Render();
                    Renderer::EndAmbient();
                } else {
                    n.renderer->Render();
                }
                break;
            case Node::Kind::MaskBegin:
                n.mask->DrawStencil(true);
                break;
            case Node::Kind::MaskEnd:
                n.mask->DrawStencil(false);
                break;
            case Node::Kind::Group:
                break;
        }
    }
}
}  // namespace

void SceneRenderer::Collect(SceneList& out) {
    out.groupCount = 0;
    out.overlays.clear();
    Collector c{out};
    // The root list has to be made first: the visits below start in group 0 and DrawWorld begins
    // there.
    c.NewGroup();
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!scene) continue;
        for (const auto& root : scene->Roots()) c.Visit(root.get(), 0);
    }
    for (size_t g = 0; g < out.groupCount; ++g) std::sort(out.groups[g].begin(), out.groups[g].end(), Before);
    // Order outranks the sorting layer here, unlike in the world lists, because DrawOverlays
    // merges by order alone and needs this list ascending in it.
    std::sort(out.overlays.begin(), out.overlays.end(), [](const Node& a, const Node& b) {
        if (a.order != b.order) return a.order < b.order;
        return Before(a, b);
    });
}

void SceneRenderer::DrawWorld(const SceneList& list, const Camera& camera) {
    if (list.groupCount > 0) DrawList(list, 0, camera.cullingMask);
}

// Merges renderers and passes by order. The strict comparison lets a renderer go before a pass of
// equal order: renderers 0 and 5 with passes 0 and 3 draw as renderer 0, pass 0, pass 3, renderer
// 5. Passes of equal order keep the caller's order.
void SceneRenderer::DrawOverlays(const SceneList& list, const std::vector<OverlayPass>& passes) {
    std::vector<const OverlayPass*> sorted;
    for (auto& p : passes) sorted.push_back(&p);
    std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->order < b->order; });
    size_t next = 0;
    for (const Node& n : list.overlays) {
        while (next < sorted.size() && sorted[next]->order < n.order) sorted[next++]->draw();
        n.renderer->Render();
    }
    while (next < sorted.size()) sorted[next++]->draw();
}
