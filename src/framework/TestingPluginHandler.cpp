/*
 * Triggers PluginManager's settings, dialogs and loading overlay from methods that are reflected
 * by name. The actions fetch the manager through Facade, which logs an error when there is none,
 * and they then do nothing. Start logs the two stored switches and asks for the scene to be
 * revealed. Callbacks that run later look the manager up again instead of keeping the pointer.
 */
#include "framework/TestingPluginHandler.h"

#include "framework/GameConstants.h"
#include "framework/PluginManager.h"
#include "framework/PreferencesHandler.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"

void TestingPluginHandler::Reflect(ClassBuilder<TestingPluginHandler>& t) {
    t.Method("OpenSettings", &TestingPluginHandler::OpenSettings)
        .Method("ShowNoButtonDialog", &TestingPluginHandler::ShowNoButtonDialog)
        .Method("ShowSingleButtonDialog", &TestingPluginHandler::ShowSingleButtonDialog)
        .Method("ShowDoubleButtonDialog", &TestingPluginHandler::ShowDoubleButtonDialog)
        .Method("OpenRateUsDialog", &TestingPluginHandler::OpenRateUsDialog)
        .Method("ShowLoading", &TestingPluginHandler::ShowLoading);
}

namespace {
PluginManager* Facade() {
    PluginManager* pm = PluginManager::Instance();
    if (!pm) LogSink::Error("TestingPluginHandler: there is no PluginManager in this run");
    return pm;
}
const char* OnOff(bool on) {
    return on ? "on" : "off";
}
}  // namespace

void TestingPluginHandler::Start() {
    // GetStatus also writes: a switch that was never stored is stored as on by this log line.
    LogSink::Info(std::string("TestingPluginHandler: music ") +
                  OnOff(PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus)) + ", sounds " +
                  OnOff(PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus)));
    if (PluginManager* pm = Facade()) pm->RevealScene();
}

void TestingPluginHandler::OpenSettings() {
    PluginManager* pm = Facade();
    if (!pm) return;
    pm->PlaySound(CommonSound::ButtonClick);
    // Raised before the gate is requested, so code run by ShowParentalGate already sees it.
    GameConstants::isParentalGateOpen = true;
    // Settings open from the gate's callback, not from here. The manager may be gone by the time
    // the callback runs, hence the second lookup.
    pm->ShowParentalGate([] {
        if (PluginManager* p = PluginManager::Instance()) p->ShowSettings();
    });
}

void TestingPluginHandler::ShowNoButtonDialog() {
    if (PluginManager* pm = Facade())
        pm->ShowPopUpWithNoButton("Just a moment", "Getting everything ready for you.");
}

void TestingPluginHandler::ShowSingleButtonDialog() {
    if (PluginManager* pm = Facade()) pm->ShowInternalIssuePopUp();
}

void TestingPluginHandler::ShowDoubleButtonDialog() {
    // Both buttons get empty callbacks, so choosing one starts nothing further from here.
    if (PluginManager* pm = Facade())
        pm->ShowPopUpWithDoubleButton(
            "Keep playing?", "You have played for a long time. Would you like a little break?", "Play", [] {},
            "Break", [] {});
}

void TestingPluginHandler::OpenRateUsDialog() {
    if (PluginManager* pm = Facade()) pm->OpenRateUsDialog();
}

void TestingPluginHandler::ShowLoading() {
    PluginManager* pm = Facade();
    if (!pm) return;
    pm->ShowLoadingTransition(LoadingTransitionType::DefaultTransition);
    // Runs beside the caller, so ShowLoading returns at once and the overlay is asked to stop one
    // second later. No pointer is held across the wait.
    StartRoutine([]() -> Routine {
        co_await Wait::Seconds{1.f};
        if (PluginManager* p = PluginManager::Instance()) p->StopLoadingTransition(nullptr);
    });
}
