#pragma once
#include <functional>

#include "platform/core/Component.h"

// The app's own rate-us dialog: rate in the store, or write feedback. The dialog is shown to
// whoever holds the phone, mostly the child, so both choices leave only through the parental
// gate, and "Rated" is stored only once an adult has passed it.
class RateUsDialogHandler : public Component {
public:
    Ref<SceneObject> rateUsDialog;

    void Start() override;

    void OpenRateUsDialog();
    void CloseRateUsDialog();
    void OnClick_RateUs();
    void OnClick_GiveFeedback();

    static void Reflect(ClassBuilder<RateUsDialogHandler>& t);

private:
    // The dialog slides away first; the gate then comes in on its own.
    Routine AfterHide(std::function<void()> next);
};
