/*
 * Keeps the list of enabled raycasters that All hands out: OnEnable adds an entry and OnDisable
 * takes it away again.
 */
#include "platform/ui/BaseRaycaster.h"

#include "platform/core/World.h"

namespace {
std::vector<Ref<BaseRaycaster>>& Registry() {
    static std::vector<Ref<BaseRaycaster>> r;
    return r;
}
}  // namespace

void BaseRaycaster::OnEnable() {
    Registry().emplace_back(this);
}

void BaseRaycaster::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<BaseRaycaster>& r) { return !r || r.Get() == this; });
}

std::vector<BaseRaycaster*> BaseRaycaster::All() {
    std::vector<BaseRaycaster*> out;
    std::erase_if(Registry(), [](const Ref<BaseRaycaster>& r) { return !r; });
    // Dead references were dropped just above, so each entry can be dereferenced here.
    for (auto& r : Registry())
        if (r->IsActiveAndEnabled()) out.push_back(r.Get());
    return out;
}

void BaseRaycaster::ForgetAll() {
    Registry().clear();
}
