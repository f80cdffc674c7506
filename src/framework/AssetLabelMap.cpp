/*
 * Decides whether an asset location answers a short name.
 */
#include "framework/AssetLabelMap.h"

#include <cctype>

bool AssetLabels::Matches(const std::string& location, const std::string& assetName) {
    // An empty name matches every location; leaving here also keeps back() and front() valid
    // below.
    if (assetName.empty()) return true;
    if (!std::isdigit(static_cast<unsigned char>(assetName.back())))
        return location.find(assetName) != std::string::npos;
    for (size_t at = location.find(assetName); at != std::string::npos;
         at = location.find(assetName, at + 1)) {
        size_t end = at + assetName.size();
        // For "Animal_1", "pets/Animal_1.png" passes, while "pets/Animal_10.png" fails on the '0'
        // after it. A name starting with '/' brings its own boundary.
        bool startsName = assetName.front() == '/' || at == 0 || location[at - 1] == '/';
        bool endsName = end == location.size() || location[end] == '.' || location[end] == '/';
        if (startsName && endsName) return true;
    }
    return false;
}
