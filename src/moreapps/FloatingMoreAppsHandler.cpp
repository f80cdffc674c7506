/*
 * Fills a panel with one icon per app, once, when the component starts. If the handler is absent
 * or not ready at that moment the panel stays hidden, as nothing here tries again.
 */
#include "moreapps/FloatingMoreAppsHandler.h"

#include "moreapps/MoreAppIcons.h"
#include "moreapps/MoreAppsHandler.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

void FloatingMoreAppsHandler::Reflect(ClassBuilder<FloatingMoreAppsHandler>& t) {
    t.Field("moreAppPanel", &FloatingMoreAppsHandler::moreAppPanel)
        .Field("moreAppTemplate", &FloatingMoreAppsHandler::moreAppTemplate)
        .Field("contentTransform", &FloatingMoreAppsHandler::contentTransform);
}

void FloatingMoreAppsHandler::Start() {
    if (moreAppPanel) moreAppPanel->SetActive(false);
    MoreAppsHandler* h = MoreAppsHandler::Instance();
    if (!h || !h->CanShowMoreApps) {
        LogSink::Info("More apps not ready!");
        return;
    }
    for (const MoreApp& app : h->GetMoreApps())
        MoreAppIcons::Add(moreAppTemplate, contentTransform.Get(), app, false);
    // Shown only after the icons are added, so it does not appear half filled.
    if (moreAppPanel) moreAppPanel->SetActive(true);
}
