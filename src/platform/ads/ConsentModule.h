#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The ad SDK's consent (user messaging) module. Callbacks arrive on the main thread on a later
// frame; an error is a text, nothing is thrown.
class ConsentModule {
public:
    enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
    struct RequestParameters {
        bool tagForUnderAgeOfConsent = false;
    };
    using Done = std::function<void(std::optional<std::string> error)>;

    virtual ~ConsentModule() = default;
    virtual void Update(const RequestParameters& parameters, Done done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(Done dismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const = 0;
    virtual void ShowPrivacyOptionsForm(Done dismissed) = 0;

    static ConsentModule& Current();
    static void SetCurrent(std::shared_ptr<ConsentModule> module);
};
