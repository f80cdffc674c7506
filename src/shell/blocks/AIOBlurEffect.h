#pragma once
#include <memory>

class Material;

// The strength of a blur material's effect, set from activity code.
class AIOBlurEffect {
public:
    static void SetBlurValue(const std::shared_ptr<Material>& material, int value);
};
