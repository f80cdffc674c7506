/*
 * Shows and hides the rate-us panel through the shared canvas handler and runs the two choices
 * behind it. Both choices close the dialog first and start AfterHide, which holds the follow-up
 * until the canvas has stopped animating. Rating then goes to the parental gate, whose callback
 * stores the flag and opens the store; feedback is handed to EmailHandler.
 */
#include "framework/RateUsDialogHandler.h"

#include "framework/CommonCanvasHandler.h"
#include "framework/EmailHandler.h"
#include "framework/PluginManager.h"
#include "framework/PreferenceKeys.h"
#include "platform/core/ClassDB.h"
#include "platform/system/Preferences.h"
#include "platform/system/UrlOpener.h"

void RateUsDialogHandler::Reflect(ClassBuilder<RateUsDialogHandler>& t) {
    t.Field("rateUsDialog", &RateUsDialogHandler::rateUsDialog)
        .Method("OpenRateUsDialog", &RateUsDialogHandler::OpenRateUsDialog)
        .Method("CloseRateUsDialog", &RateUsDialogHandler::CloseRateUsDialog)
        .Method("OnClick_RateUs", &RateUsDialogHandler::OnClick_RateUs)
        .Method("OnClick_GiveFeedback", &RateUsDialogHandler::OnClick_GiveFeedback);
}

namespace {
void SetVisibility(PanelVisibility v, const Ref<SceneObject>& panel) {
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance()) c->SetVisibility(v, panel.Get());
}
}  // namespace

void RateUsDialogHandler::Start() {
    // Content places it hidden already; a dialog left at its shown place would never open.
    if (CommonCanvasHandler* c = CommonCanvasHandler::Instance();
        c && rateUsDialog && !rateUsDialog->ActiveSelf())
        c->InitPanel(rateUsDialog.Get());
}

void RateUsDialogHandler::OpenRateUsDialog() {
    SetVisibility(PanelVisibility::Show, rateUsDialog);
}

void RateUsDialogHandler::CloseRateUsDialog() {
    SetVisibility(PanelVisibility::Hide, rateUsDialog);
}

Routine RateUsDialogHandler::AfterHide(std::function<void()> next) {
    // The instance is looked up on each check because the canvas handler may go away during the
    // wait. With no handler the condition is false, so next still runs.
    co_await Wait::While(
        [] { return CommonCanvasHandler::Instance() && CommonCanvasHandler::Instance()->IsAnimating(); });
    next();
}

void RateUsDialogHandler::OnClick_RateUs() {
    CloseRateUsDialog();
    // The lambdas capture nothing from this dialog, so the gate's callback does not depend on the
    // component still existing when it runs.
    StartRoutine(AfterHide([] {
        PluginManager* pm = PluginManager::Instance();
        if (!pm) return;
        pm->ShowParentalGate([] {
            Preferences::Shared().SetInt(PreferenceKeys::Rated, 1);
            UrlOpener::Open(PluginManager::StoreUrl());
        });
    }));
}

void RateUsDialogHandler::OnClick_GiveFeedback() {
    CloseRateUsDialog();
    StartRoutine(AfterHide([] { EmailHandler::SendEmail(""); }));
}
