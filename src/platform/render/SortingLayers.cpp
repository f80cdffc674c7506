/*
 * Keeps the global list of sorting layers, where a name's position is its sort index. Changing the
 * list raises a version number, which tells holders of cached indices to look them up again.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
std::vector<std::string> gOrder = {"Default"};
std::set<std::string> gWarned;
// Starts at 1 because renderers' caches start at 0, which forces their first lookup.
unsigned gVersion = 1;
}  // namespace

void SortingLayers::SetOrder(std::vector<std::string> names) {
    std::vector<std::string> order;
    // The first occurrence of a duplicate keeps its place.
    for (auto& n : names)
        if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(std::move(n));
    if (std::find(order.begin(), order.end(), "Default") == order.end()) order.push_back("Default");
    gOrder = std::move(order);
    gWarned.clear();
    ++gVersion;
}

const std::vector<std::string>& SortingLayers::Order() {
    return gOrder;
}

bool SortingLayers::Contains(const std::string& name) {
    return std::find(gOrder.begin(), gOrder.end(), name) != gOrder.end();
}

int SortingLayers::IndexOf(const std::string& name) {
    for (size_t i = 0; i < gOrder.size(); ++i)
        if (gOrder[i] == name) return static_cast<int>(i);
    if (gWarned.insert(name).second) {
        std::string known;
        for (auto& n : gOrder) known += (known.empty() ? "'" : ", '") + n + "'";
        LogSink::Warning("sorting layer '" + name + "' is not configured (layers: " + known +
                         "); drawing it as 'Default'");
    }
    // The recursion ends at once, because SetOrder and Reset both guarantee that "Default" is in
    // the list.
    return IndexOf("Default");
}

unsigned SortingLayers::Version() {
    return gVersion;
}

void SortingLayers::Reset() {
    gOrder = {"Default"};
    gWarned.clear();
    ++gVersion;
}
