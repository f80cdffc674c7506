#pragma once
#include <string>

// Physics and camera layers by name (32 of them), as content names them.
class Layers {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    static int Mask(std::initializer_list<const char*> names);
};
