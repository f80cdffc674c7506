/*
 * Applies one change to a list of sprite renderers, which is set through its field or gathered
 * from the object's hierarchy. Getters go through First, so they report a single renderer and
 * speak for the group only while its members agree; setters and fades walk the whole list. Null
 * entries are skipped throughout. Renderers added to the hierarchy later join only when
 * PopulateSpriteRenderersWithChildren runs again.
 */
#include "interaction/SpriteRendererGroup.h"

#include "platform/anim/RenderTweens.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

void SpriteRendererGroup::Reflect(ClassBuilder<SpriteRendererGroup>& t) {
    t.Field("spriteRenderers", &SpriteRendererGroup::spriteRenderers)
        .Field("populateOnStart", &SpriteRendererGroup::populateOnStart)
        .Method("SetSortingLayer", &SpriteRendererGroup::SetSortingLayer)
        .Method("SetSortingOrder", &SpriteRendererGroup::SetSortingOrder)
        .Method("SetAlpha", &SpriteRendererGroup::SetAlpha)
        .Method("FadeOut", &SpriteRendererGroup::FadeOut)
        .Method("FadeIn", &SpriteRendererGroup::FadeIn)
        .Method("PopulateSpriteRenderersWithChildren",
                &SpriteRendererGroup::PopulateSpriteRenderersWithChildren)
        .Method("MakeSpriteVisibleInsideMask", &SpriteRendererGroup::MakeSpriteVisibleInsideMask);
}

void SpriteRendererGroup::Awake() {
    _sortingGroup = GetComponent<SortingGroup>();
    // Records what Awake found; SetSortingLayer tests the reference itself, not this flag.
    _useSortingGroup = static_cast<bool>(_sortingGroup);
}

void SpriteRendererGroup::Start() {
    // Replaces entries assigned beforehand, because populating clears the list first.
    if (populateOnStart) PopulateSpriteRenderersWithChildren();
}

SpriteRenderer* SpriteRendererGroup::First() const {
    // Takes the first entry that is not null, which need not be entry 0: in a list of null, A, B
    // the reads come from A.
    for (const auto& r : spriteRenderers)
        if (r) return r.Get();
    return nullptr;
}

bool SpriteRendererGroup::Enabled() const {
    SpriteRenderer* r = First();
    // A group with no renderer counts as not drawing.
    return r ? r->IsEnabled() : false;
}

void SpriteRendererGroup::SetRenderersEnabled(bool enabled) {
    for (auto& r : spriteRenderers)
        if (r) r->SetEnabled(enabled);
}

float SpriteRendererGroup::Alpha() const {
    SpriteRenderer* r = First();
    return r ? r->color.a : 1.f;
}

void SpriteRendererGroup::SetAlpha(float alpha) {
    for (auto& r : spriteRenderers)
        if (r) r->color.a = alpha;
}

Color SpriteRendererGroup::GetColor() const {
    SpriteRenderer* r = First();
    return r ? r->color : Color::White();
}

void SpriteRendererGroup::SetColor(Color colour) {
    for (auto& r : spriteRenderers)
        if (r) r->color = colour;
}

std::string SpriteRendererGroup::SortingLayer() const {
    SpriteRenderer* r = First();
    return r ? r->sortingLayerName : std::string("Default");
}

int SpriteRendererGroup::SortingOrder() const {
    SpriteRenderer* r = First();
    return r ? r->sortingOrder : 0;
}

void SpriteRendererGroup::SetSortingLayer(const std::string& name) {
    for (auto& r : spriteRenderers)
        if (r) r->sortingLayerName = name;
    // The sorting group has a layer of its own, which would otherwise stay on the old one.
    if (_sortingGroup) _sortingGroup->sortingLayerName = name;
}

void SpriteRendererGroup::SetSortingOrder(int order) {
    for (auto& r : spriteRenderers)
        if (r) r->sortingOrder = order;
}

void SpriteRendererGroup::PopulateSpriteRenderersWithChildren() {
    // Without this a second call would list each renderer twice, and fades would start two tweens
    // on it.
    spriteRenderers.clear();
    for (SpriteRenderer* r : Owner()->GetComponentsInChildren<SpriteRenderer>())
        spriteRenderers.emplace_back(r);
}

void SpriteRendererGroup::FadeOut(float duration) {
    // Starts one tween per renderer, with the same target and duration for each. Nothing here
    // disables the renderers afterwards, so Enabled does not tell whether a group was faded out.
    for (auto& r : spriteRenderers)
        if (r) Tween::Fade(r.Get(), 0.f, duration);
}

void SpriteRendererGroup::FadeIn(float duration) {
    // The target is full opacity, not the alpha from before FadeOut: a renderer that stood at 0.5
    // is sent to 1.
    for (auto& r : spriteRenderers)
        if (r) Tween::Fade(r.Get(), 1.f, duration);
}

void SpriteRendererGroup::MakeSpriteVisibleInsideMask() {
    // Sets the mode only on renderers now in the list, so populate first; no method here puts the
    // former mode back.
    for (auto& r : spriteRenderers)
        if (r) r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
}
