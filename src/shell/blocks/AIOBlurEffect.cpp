#include "shell/blocks/AIOBlurEffect.h"

#include "platform/render/Material.h"

void AIOBlurEffect::SetBlurValue(const std::shared_ptr<Material>& material, int value) {
    // Never the shared default material: every renderer without its own would blur.
    if (material && material != Material::Default()) material->SetInt("_BlurIntensity", value);
}
