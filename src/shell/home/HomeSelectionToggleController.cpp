/*
 * Chooses the opening screen from GameConstants::isShowHomeScreen and later hands over from the
 * home screen to the selection screen. OnEnable asks for the scene to be revealed, and the reveal
 * reaches OnSceneReveal unless the component was disabled in between. HandOver starts the exit
 * animation and then waits for two flags that other components set through the static instance.
 */
#include "shell/home/HomeSelectionToggleController.h"

#include "framework/GameConstants.h"
#include "platform/core/Log.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeScreenAnimController.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "shell/selection/VelmiSelectionScreenAnimController.h"

void HomeSelectionToggleController::Reflect(ClassBuilder<HomeSelectionToggleController>& t) {
    t.Field("homeScreenObject", &HomeSelectionToggleController::homeScreenObject)
        .Field("homeScreenAnimControllerScript",
               &HomeSelectionToggleController::homeScreenAnimControllerScript)
        .Field("selectionScreenAnimControllerScript",
               &HomeSelectionToggleController::selectionScreenAnimControllerScript)
        .Method("SetHomeScreen", &HomeSelectionToggleController::SetHomeScreen)
        .Method("SetInitSelectionScreen", &HomeSelectionToggleController::SetInitSelectionScreen)
        .Method("SetDisableHomeScreen", &HomeSelectionToggleController::SetDisableHomeScreen)
        .Method("PerformAnimMethod", &HomeSelectionToggleController::PerformAnimMethod);
}

void HomeSelectionToggleController::Awake() {
    // The first controller to wake keeps the place while it lives, and OnDestroy clears the
    // reference only for that one, so the end of a duplicate does not affect it.
    if (!_instance) _instance = this;
}

void HomeSelectionToggleController::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
    // The back action captures a plain this, so it must not outlive the component.
    ShellServices::RemoveBackButtonAction(this);
}

void HomeSelectionToggleController::OnEnable() {
    int serial = ++_revealSerial;
    // Set before the reveal is requested, so one that comes at once is still heard. After a
    // disable and a second enable this holds 2, and the callback of request 1 does nothing.
    // Serials start at 1, so the 0 set by OnDisable matches no request.
    _revealListening = serial;
    Ref<HomeSelectionToggleController> self(this);
    ShellServices::RevealScene([self, serial] {
        if (self && self->_revealListening == serial) self->OnSceneReveal();
    });
}

void HomeSelectionToggleController::OnDisable() {
    _revealListening = 0;
}

void HomeSelectionToggleController::Start() {
    // The back key on this scene: nothing on the home screen (also while it hands over), else
    // what the selection screen's own back control does.
    ShellServices::SetBackButtonAction(this, [this] {
        if (homeScreenObject && homeScreenObject->ActiveInHierarchy()) return;
        if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) s->PressShownBackButton();
    });
    StartRoutine(OpenScreen());
}

Routine HomeSelectionToggleController::OpenScreen() {
    // Incoming calls are not touched on this path; HomeScreenAnimController::Fade enables them
    // when the home screen leaves.
    if (GameConstants::isShowHomeScreen) {
        SetHomeScreen(true);
        co_return;
    }
    SetHomeScreen(false);
    if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) {
        s->BottomPanelCanvasVisibility(true);
        s->SelectOptionInBottomPanel(1);
        s->PrevScrollPos();
    }
    ShellServices::ResetIncomingCallTimer();
    ShellServices::SetDoReceiveCall(true);
    co_await Wait::EndOfFrame{};
}

void HomeSelectionToggleController::OnSceneReveal() {
    LogSink::Info(std::string("Scene revealed; home screen shown: ") +
                  (GameConstants::isShowHomeScreen ? "true" : "false"));
    if (!GameConstants::isShowHomeScreen)
        if (SelectionScreenHandler* s = SelectionScreenHandler::instance()) s->RateUsLogic();
}

void HomeSelectionToggleController::SetHomeScreen(bool active) {
    if (SceneObject* home = homeScreenObject.Get()) home->SetActive(active);
}

void HomeSelectionToggleController::PerformAnimMethod() {
    StartRoutine(HandOver());
}

Routine HomeSelectionToggleController::HandOver() {
    if (HomeScreenAnimController* anim = homeScreenAnimControllerScript.Get()) anim->PerformAnim();
    // The waits test flags and not events, so the flags may be set in either order: if
    // disableHomeScreen is already true, the second wait has nothing left to wait for.
    co_await Wait::Until([this] { return initSelScreen; });
    co_await Wait::Until([this] { return disableHomeScreen; });
    // The end of the zoom hides the same object, so the layer may already be inactive here.
    SetHomeScreen(false);
}
