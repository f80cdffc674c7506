#pragma once
#include "platform/core/Component.h"

// For scenes that need AssetAddressHelper without passing through the splash screen.
class AssetAddressInitHandler : public Component {
public:
    void Start() override;
};
