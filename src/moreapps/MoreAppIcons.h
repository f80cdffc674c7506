#pragma once
#include "moreapps/MoreApp.h"

class SceneObject;
class Transform;
struct TemplateRef;

// One icon of a more-apps list, built the same way for every list: the template under the list's
// content at its origin, the cached picture when there is one (else the template's own), and a
// tap that clicks, logs the link and opens it only once a grown-up has passed the parental gate.
// With `reportTap`, the tap also sends "more_apps" with the icon's name, at the press.
struct MoreAppIcons {
    static SceneObject* Add(const TemplateRef& iconTemplate, Transform* content, const MoreApp& app,
                            bool reportTap);
    static void OpenBehindGate(const std::string& link);
};
