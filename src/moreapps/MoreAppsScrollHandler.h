#pragma once
#include "framework/SingletonComponent.h"
#include "moreapps/MoreApp.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Template.h"

class RectTransform;

// The scrolling list of the more-apps catalogue. It waits until the catalogue's version check has
// ended, lays out what the list holds then, and from that moment counts as ready, also with an
// empty list, so that a download in progress can stream its icons in one by one. The panel stays
// hidden until the first icon arrives.
class MoreAppsScrollHandler : public SingletonComponent<MoreAppsScrollHandler> {
public:
    Ref<SceneObject> moreAppPanel;
    TemplateRef moreAppTemplate;
    Ref<RectTransform> contentTransform;
    bool isMoreAppsReady = false;  // at least one icon is laid out

    bool IsReady() const { return _ready; }
    void InstantiateMoreApp(const MoreApp& moreApp);

    void Start() override;
    static void Reflect(ClassBuilder<MoreAppsScrollHandler>& t);

private:
    bool _ready = false;
};
