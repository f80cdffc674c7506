#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "shell/selection/SelectionScreenBottomPanelObjects.h"

// On a tab's screen: the camera and chat screens hold incoming calls back while they are shown.
class SelScreenBottomPanelHandler : public Component {
public:
    SelectionScreenBottomPanelObjects objectType = SelectionScreenBottomPanelObjects::OtherGames;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<SelScreenBottomPanelHandler>& t);

private:
    bool HoldsCallsBack() const;
};
