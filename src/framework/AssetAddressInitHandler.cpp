/*
 * Builds a new AssetAddressHelper at Start, replacing an existing one.
 */
#include "framework/AssetAddressInitHandler.h"

#include "framework/AssetAddressHelper.h"
#include "platform/core/ClassDB.h"

void AssetAddressInitHandler::Start() {
    AssetAddressHelper::Init(AssetLabels::HelperOrder());
}
