#pragma once
#include "platform/core/Component.h"

template <class T>
class ClassBuilder;

// Fades, disables and lets touches through a whole UI subtree at once. Groups nest: alphas
// multiply and a "no" anywhere up the chain wins, unless a group ignores the groups above it.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

    // What the groups above (and on) an object add up to.
    static float EffectiveAlpha(const SceneObject* object);
    static bool AllowsInteraction(const SceneObject* object);
    static bool AllowsRaycasts(const SceneObject* object);

    void OnEnable() override { NotifySelectables(); }
    void OnDisable() override { NotifySelectables(); }

    static void Reflect(ClassBuilder<CanvasGroup>& t);

private:
    // Buttons under the group show their disabled colour at once.
    void NotifySelectables();

    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
