/*
 * Stops incoming calls when a Camera or Chatting screen is enabled and allows them again when it
 * is disabled. The setting is shared through ShellServices, and the other tab kinds leave it
 * alone.
 */
#include "shell/selection/SelScreenBottomPanelHandler.h"

#include "shell/ShellServices.h"

void SelScreenBottomPanelHandler::Reflect(ClassBuilder<SelScreenBottomPanelHandler>& t) {
    t.Field("objectType", &SelScreenBottomPanelHandler::objectType);
}

bool SelScreenBottomPanelHandler::HoldsCallsBack() const {
    return objectType == SelectionScreenBottomPanelObjects::Camera ||
           objectType == SelectionScreenBottomPanelObjects::Chatting;
}

void SelScreenBottomPanelHandler::OnEnable() {
    if (HoldsCallsBack()) ShellServices::SetDoReceiveCall(false);
}

void SelScreenBottomPanelHandler::OnDisable() {
    if (HoldsCallsBack()) ShellServices::SetDoReceiveCall(true);
}
