#include "framework/AssetAddressInitHandler.h"

#include "framework/AssetAddressHelper.h"
#include "platform/core/ClassDB.h"

REGISTER_COMPONENT(AssetAddressInitHandler)

void AssetAddressInitHandler::Start() {
    AssetAddressHelper::Init(AssetLabels::HelperOrder());
}
