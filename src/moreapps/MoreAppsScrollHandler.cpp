/*
 * Fills the scrolling list in two phases: first the entries known when the version check ends,
 * then those that MoreAppsHandler's download passes to InstantiateMoreApp. Setting _ready marks
 * the change from one to the other.
 */
#include "moreapps/MoreAppsScrollHandler.h"

#include "moreapps/MoreAppIcons.h"
#include "moreapps/MoreAppsHandler.h"
#include "platform/ui/RectTransform.h"

void MoreAppsScrollHandler::Reflect(ClassBuilder<MoreAppsScrollHandler>& t) {
    t.Field("moreAppPanel", &MoreAppsScrollHandler::moreAppPanel)
        .Field("moreAppTemplate", &MoreAppsScrollHandler::moreAppTemplate)
        .Field("contentTransform", &MoreAppsScrollHandler::contentTransform);
}

void MoreAppsScrollHandler::Start() {
    if (moreAppPanel) moreAppPanel->SetActive(false);
    StartRoutine([this]() -> Routine {
        co_await Wait::Until(
            [] { return MoreAppsHandler::Instance() && MoreAppsHandler::Instance()->CheckDone(); });
        if (MoreAppsHandler* h = MoreAppsHandler::Instance())
            for (const MoreApp& app : h->GetMoreApps()) InstantiateMoreApp(app);
        // Nothing suspends between the loop and this line, so a download cannot add an entry in
        // between that would be missed or shown twice.
        _ready = true;
    });
}

void MoreAppsScrollHandler::InstantiateMoreApp(const MoreApp& moreApp) {
    if (!isMoreAppsReady) {
        if (moreAppPanel) moreAppPanel->SetActive(true);
        isMoreAppsReady = true;
    }
    MoreAppIcons::Add(moreAppTemplate, contentTransform.Get(), moreApp, true);
}
