/*
 * Holds what layout groups share. A derived group gets its list from RectChildren, the aligned
 * start of its block from StartOffset, and positions each child through SetChildAlongAxis.
 * Positions run right from the left edge and down from the top edge; only SetChildAlongAxis turns
 * them into anchored positions, where down is negative. A group is registered with UILayout only
 * while enabled.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRoles.h"

bool FieldCodec<RectOffset>::Read(const Json& j, RectOffset& out, LoadContext& ctx) {
    if (j.IsArray() && j.Size() == 4) {
        int* v[4] = {&out.left, &out.right, &out.top, &out.bottom};
        bool ok = true;
        // No early exit, so one load reads all four values even when the first is bad.
        for (size_t i = 0; i < 4; ++i) ok &= FieldCodec<int>::Read(j[i], *v[i], ctx);
        return ok;
    }
    if (j.IsObject()) {
        bool ok = true;
        // Members that are absent keep the value already in out; an unknown key fails the read,
        // but the rest are still read.
        for (auto& [key, v] : j.Members()) {
            if (key == "left")
                ok &= FieldCodec<int>::Read(v, out.left, ctx);
            else if (key == "right")
                ok &= FieldCodec<int>::Read(v, out.right, ctx);
            else if (key == "top")
                ok &= FieldCodec<int>::Read(v, out.top, ctx);
            else if (key == "bottom")
                ok &= FieldCodec<int>::Read(v, out.bottom, ctx);
            else
                ok = false, ctx.Error(v, "unknown padding member \"" + key + "\" (left, right, top, bottom)");
        }
        return ok;
    }
    ctx.Error(j, "expected padding as [left, right, top, bottom]");
    return false;
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : Owner()->Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyRequested()) continue;
        if (!HasRole(child->GetTransform(), kRectTransformRole)) continue;
        bool ignored = false;
        // Only an enabled LayoutElement can take a child out, and one that says so is enough.
        for (auto& c : child->Components())
            if (HasRole(c.get(), kLayoutElementRole) && c->IsEnabled())
                ignored = ignored || static_cast<LayoutElement*>(c.get())->ignoreLayout;
        if (!ignored) out.push_back(static_cast<RectTransform*>(child->GetTransform()));
    }
    return out;
}

void LayoutGroup::OnEnable() {
    UILayout::Register(this);
}
void LayoutGroup::OnDisable() {
    UILayout::Unregister(this);
}

float LayoutGroup::StartOffset(int axis, float required) const {
    RectTransform* rt = GetRectTransform();
    float available = rt ? rt->Size()[axis] : 0;
    float total = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // With 300 available, padding 10 on both sides and 200 required, the surplus is 80; centred,
    // the block starts at 10 + 40 = 50. An overflowing block has a negative surplus, so centring
    // spills it over both ends.
    float surplus = available - total;
    return (axis == 0 ? padding.left : padding.top) + surplus * AnchorFraction(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 amin = child->AnchorMin(), amax = child->AnchorMax(), sd = child->SizeDelta();
    float edge = axis == 0 ? 0.f : 1.f;
    // Both anchors meet on one edge, so the size delta below is the child's full length. It must
    // be set before the position, which is worked out from it.
    amin[axis] = amax[axis] = edge;
    sd[axis] = size;
    child->SetAnchorMin(amin);
    child->SetAnchorMax(amax);
    child->SetSizeDelta(sd);
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    Vector2 amin = child->AnchorMin(), amax = child->AnchorMax();
    float edge = axis == 0 ? 0.f : 1.f;
    amin[axis] = amax[axis] = edge;
    child->SetAnchorMin(amin);
    child->SetAnchorMax(amax);
    float size = child->SizeDelta()[axis];
    Vector2 ap = child->AnchoredPosition();
    float pivot = child->Pivot()[axis];
    // The anchored position is that of the pivot, not the edge. A child of 100 with pivot 0.25 at
    // pos 20 gets x = 20 + 25 = 45, or y = -20 - 75 = -95, since the pivot counts from the bottom.
    ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::Reflect(ClassBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}
