/*
 * Handles one promoted-app button: a tap reports the app's name to analytics, then puts the
 * parental gate in front of the configured link. Reflect publishes the fields and tap methods by
 * name.
 */
#include "moreapps/InterPotentialMoreAppsHandler.h"

#include "moreapps/MoreAppIcons.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "shell/gamehost/GameAnalytics.h"

void InterPotentialMoreAppsHandler::Reflect(ClassBuilder<InterPotentialMoreAppsHandler>& t) {
    t.Field("appName", &InterPotentialMoreAppsHandler::appName)
        .Field("isGPMoreApp", &InterPotentialMoreAppsHandler::isGPMoreApp)
        .Field("gpLink", &InterPotentialMoreAppsHandler::gpLink)
        .Method("OnClick", &InterPotentialMoreAppsHandler::OnClick)
        .Method("OnClickInterPotentialMoreApp", &InterPotentialMoreAppsHandler::OnClickInterPotentialMoreApp);
}

void InterPotentialMoreAppsHandler::Start() {
    if (!isGPMoreApp) Owner()->SetActive(false);
}

void InterPotentialMoreAppsHandler::OnClick() {
    OnClickInterPotentialMoreApp(gpLink);
    LogSink::Info("The utm link is " + gpLink);
}

void InterPotentialMoreAppsHandler::OnClickInterPotentialMoreApp(std::string link) {
    // Sent at the press, before the gate, so it also counts taps after which the gate is never
    // passed.
    GameAnalytics::MoreApps(appName);
    MoreAppIcons::OpenBehindGate(link);
}
