#pragma once
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Content's way to configure the sorting layers: put one on an object of the start-up scene
//   { "type": "SortingLayerSettings", "layers": ["Background", "Default", "Selection", "Front  UI Overlay"] }
// The order is applied when the component wakes and stays until changed again.
class SortingLayerSettings : public Component {
public:
    std::vector<std::string> layers;
    void Awake() override;
    static void Reflect(ClassBuilder<SortingLayerSettings>& t);
};
