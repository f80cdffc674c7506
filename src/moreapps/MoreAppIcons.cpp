/*
 * Builds the icons for the more-apps lists and wires their taps. Add clones the template, swaps in
 * the cached picture through MoreAppsHandler::LoadSprite and replaces the button's listeners; the
 * tap ends in OpenBehindGate, which other buttons can call directly.
 */
#include "moreapps/MoreAppIcons.h"

#include "moreapps/MoreAppsHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameAnalytics.h"

void MoreAppIcons::OpenBehindGate(const std::string& link) {
    // The link is captured by value because the gate may answer long after the caller's string is
    // gone.
    ShellServices::ShowParentalGate([link] { UrlOpener::Open(link); });
}

SceneObject* MoreAppIcons::Add(const TemplateRef& iconTemplate, Transform* content, const MoreApp& app,
                               bool reportTap) {
    if (!iconTemplate || !content) {
        LogSink::Error("More apps: no icon template or no list to put " + app.spriteName + " in");
        return nullptr;
    }
    SceneObject* icon = Instantiate(*iconTemplate.Get(), Vector3{0, 0, 0}, Quaternion(1, 0, 0, 0), content);
    if (!icon) return nullptr;
    icon->SetName("MoreApp_" + app.spriteName);
    if (auto* image = icon->GetComponent<UIImage>())
        if (auto sprite = MoreAppsHandler::LoadSprite(app.spriteName)) image->sprite = sprite;
    if (auto* button = icon->GetComponent<Button>()) {
        // Drops listeners that came with the template, so a tap runs just the one added below.
        // That one copies `app`, whose original may be a caller's short-lived local.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Ref<Object>(icon), [app, reportTap] {
            ShellServices::PlaySound(CommonSound::ButtonClick);
            LogSink::Info(app.storeLink);
            if (reportTap) GameAnalytics::MoreApps(app.spriteName);
            OpenBehindGate(app.storeLink);
        });
    }
    return icon;
}
