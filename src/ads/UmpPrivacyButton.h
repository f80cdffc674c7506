#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Button;

// The settings panel's button that reopens the consent module's privacy options. It lives behind
// the parental gate with the rest of the settings. Offline, or where no privacy options are
// required, it removes itself; while the requirement is still unknown it stays greyed out.
class UmpPrivacyButton : public Component {
public:
    Ref<Button> privacyButton;

    static UmpPrivacyButton* Instance() { return _instance.Get(); }
    void RefreshInteractable();
    void ShowPrivacyOptionsForm();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<UmpPrivacyButton>& t);

private:
    static inline Ref<UmpPrivacyButton> _instance;
};
