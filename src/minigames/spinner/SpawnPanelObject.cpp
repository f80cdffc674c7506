/*
 * Draws two indices into the picture list on Start and puts the pictures on the two panels. An
 * empty list, an unset panel or a panel without a SpriteRenderer leaves the picture there as it
 * was.
 */
#include "minigames/spinner/SpawnPanelObject.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"

void SpawnPanelObject::Reflect(ClassBuilder<SpawnPanelObject>& t) {
    t.Field("fruits", &SpawnPanelObject::fruits)
        .Field("panel_01", &SpawnPanelObject::panel_01)
        .Field("panel_02", &SpawnPanelObject::panel_02);
}

void SpawnPanelObject::Start() {
    if (fruits.empty()) return;
    const int n = static_cast<int>(fruits.size());
    const int first = Random::Range(0, n);
    const int second = Random::Range(0, n);
    if (panel_01)
        if (auto* s = panel_01->GetComponent<SpriteRenderer>())
            s->sprite = fruits[static_cast<size_t>(first)];
    // Compares the draws, not what is shown: a draw of 2 and 2 leaves panel_02 alone even if
    // panel_01 is unset.
    if (panel_02 && second != first)
        if (auto* s = panel_02->GetComponent<SpriteRenderer>())
            s->sprite = fruits[static_cast<size_t>(second)];
}
