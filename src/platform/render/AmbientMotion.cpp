/*
 * Keeps a file-wide list of objects marked as moved since BeginFrame or Reset last emptied it, and
 * answers queries against it.
 */
#include "platform/render/AmbientMotion.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"

namespace {
// A screen has a handful of ambient movers at most: a short list beats a set.
std::vector<const SceneObject*> gMarked;
}  // namespace

void AmbientMotion::BeginFrame() {
    gMarked.clear();
}

void AmbientMotion::Mark(const SceneObject* moved) {
    if (moved && std::find(gMarked.begin(), gMarked.end(), moved) == gMarked.end()) gMarked.push_back(moved);
}

// Walks up the parents, so an object counts as moving when an ancestor is marked; IsMarked looks
// at the object alone.
bool AmbientMotion::Moves(const SceneObject* object) {
    if (gMarked.empty()) return false;
    for (; object; object = object->Parent())
        if (std::find(gMarked.begin(), gMarked.end(), object) != gMarked.end()) return true;
    return false;
}

bool AmbientMotion::IsMarked(const SceneObject* object) {
    return !gMarked.empty() && std::find(gMarked.begin(), gMarked.end(), object) != gMarked.end();
}

bool AmbientMotion::Any() {
    return !gMarked.empty();
}

void AmbientMotion::Reset() {
    gMarked.clear();
}
