/*
 * Connects a UI button to the consent module's privacy options form. Awake finds the Button on the
 * same object, so it has to run before Start attaches the click and sets the first state. When the
 * form reports back, the state is read from the module again.
 */
#include "ads/UmpPrivacyButton.h"

#include "ads/AdsHandler.h"
#include "platform/ads/ConsentModule.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

void UmpPrivacyButton::Reflect(ClassBuilder<UmpPrivacyButton>& t) {
    t.Method("ShowPrivacyOptionsForm", &UmpPrivacyButton::ShowPrivacyOptionsForm);
}

void UmpPrivacyButton::Awake() {
    _instance = this;
    privacyButton = GetComponent<Button>();
}

void UmpPrivacyButton::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void UmpPrivacyButton::Start() {
    if (Button* b = privacyButton.Get())
        b->onClick.AddListener(Ref<Object>(this), [this] { ShowPrivacyOptionsForm(); });
    RefreshInteractable();
}

void UmpPrivacyButton::OnEnable() {
    // Destroys the whole owner object, not only this component. An unknown status does not count
    // as NotRequired, so the button then stays.
    if (!AdsHandler::IsNetworkReachable() || ConsentModule::Current().PrivacyOptionsStatus() ==
                                                 ConsentModule::PrivacyOptionsRequirementStatus::NotRequired)
        Destroy(Owner());
}

void UmpPrivacyButton::RefreshInteractable() {
    if (Button* b = privacyButton.Get())
        b->SetInteractable(ConsentModule::Current().PrivacyOptionsStatus() ==
                           ConsentModule::PrivacyOptionsRequirementStatus::Required);
}

void UmpPrivacyButton::ShowPrivacyOptionsForm() {
    LogSink::Info("Showing privacy options form using button.");
    Ref<UmpPrivacyButton> self(this);
    ConsentModule::Current().ShowPrivacyOptionsForm([self](std::optional<std::string> error) {
        if (error) LogSink::Error("Error showing privacy options form with error: " + *error);
        // Runs after an error too, so the button follows the module's current status; the Ref
        // covers a button destroyed while the form was open.
        if (UmpPrivacyButton* b = self.Get()) b->RefreshInteractable();
    });
}
