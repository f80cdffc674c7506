#pragma once
#include <string>
#include <vector>

// Sorting layers by name, drawn in the configured order (first = back). Only "Default" until
// content configures more (a SortingLayerSettings component, or SetOrder from code). A name
// that is not configured draws as "Default", with one warning per name. Names are exact:
// "Front  UI Overlay" with two spaces is not "Front UI Overlay".
class SortingLayers {
public:
    // "Default" is kept (appended last) when the list leaves it out.
    static void SetOrder(std::vector<std::string> names);
    static const std::vector<std::string>& Order();
    // The position of `name` in the order; Default's position for an unknown name.
    static int IndexOf(const std::string& name);
    static bool Contains(const std::string& name);
    // Bumped on every SetOrder, so renderers can cache their index.
    static unsigned Version();
    static void Reset();
};
