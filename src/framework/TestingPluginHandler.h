#pragma once
#include "platform/core/Component.h"

// A developer's harness, not a shipped screen: its buttons open the parental gate, the settings
// panel and sample dialogs through the facade, so each can be looked at and tried by hand.
class TestingPluginHandler : public Component {
public:
    void Start() override;

    void OpenSettings();  // behind the gate, as the home screen's settings button does
    void ShowNoButtonDialog();
    void ShowSingleButtonDialog();
    void ShowDoubleButtonDialog();
    void OpenRateUsDialog();
    void ShowLoading();

    static void Reflect(ClassBuilder<TestingPluginHandler>& t);
};
