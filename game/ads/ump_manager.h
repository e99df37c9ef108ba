#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/registry.h"
#include "platform/ad_network.h"

namespace game {

// The consent flow: asks the consent module for an update as for a user under the age of consent,
// and while a form is available and consent is required, loads and shows the form, loading it
// again after every dismissal. Each UmpManager runs its own flow; errors end it.
class UmpManager : public engine::Component {
public:
    // The debug settings the update asks with: the EEA geography and one empty test-device entry
    // unless the scene data says otherwise (0 turns the debug geography off).
    int debugGeography = platform::kGeographyEea;
    std::string testDeviceHashedId;

    static void describe(engine::ClassInfo<UmpManager>& c);

    void onStart() override;

private:
    std::shared_ptr<platform::ConsentForm> _consentForm;

    void OnConsentInfoUpdated(const std::optional<platform::ConsentError>& error);
    void LoadForm();
    void OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form,
                           const std::optional<platform::ConsentError>& error);
    void OnShowForm(const std::optional<platform::ConsentError>& error);

    platform::ConsentModule& consent() const;
};

}  // namespace game
