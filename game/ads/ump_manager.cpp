/*
 * Drives the consent module through a chain of callbacks: the update's answer leads to a load, the
 * loaded form to a showing, and the dismissal to the next load. Each callback either logs its
 * error and stops or takes the next step, so no two steps of one component's chain overlap.
 */
#include "game/ads/ump_manager.h"

#include "engine/class_wide.h"
#include "engine/engine.h"
#include "platform/platform.h"

namespace game {

namespace {
using platform::ConsentError;
}

void UmpManager::describe(engine::ClassInfo<UmpManager>& c) {
    c.slot("debugGeography", &UmpManager::debugGeography).slot("testDeviceHashedId", &UmpManager::testDeviceHashedId);
}

void UmpManager::onStart() {
    platform::ConsentDebugSettings debug;
    debug.geography = debugGeography;
    debug.testDeviceHashedIds = {testDeviceHashedId};
    platform::ConsentRequestParameters parameters;
    parameters.underAgeOfConsent = true;
    parameters.debug = debug;
    // The parameters must be complete before this call. Form availability is read only in the
    // callback, once the update has answered.
    consent().update(parameters,
                     engine::boundHandler(*this, [](UmpManager& self, const std::optional<ConsentError>& e) {
                         self.OnConsentInfoUpdated(e);
                     }));
}

void UmpManager::OnConsentInfoUpdated(const std::optional<ConsentError>& error) {
    if (error) {
        engine().log().error(error->text());
        return;
    }
    if (consent().formAvailable()) LoadForm();
}

void UmpManager::LoadForm() {
    consent().loadForm(engine::boundHandler(
        *this, [](UmpManager& self, std::shared_ptr<platform::ConsentForm> form, const std::optional<ConsentError>& e) {
            self.OnLoadConsentForm(std::move(form), e);
        }));
}

// A form loaded while consent is not required stays held, unshown.
void UmpManager::OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form,
                                   const std::optional<ConsentError>& error) {
    if (error) {
        engine().log().error(error->text());
        return;
    }
    // Held in the member so that the form outlives this handler while it is on screen; a later
    // successful load replaces it.
    _consentForm = std::move(form);
    if (consent().status() == platform::ConsentStatus::Required)
        _consentForm->show(engine::boundHandler(
            *this, [](UmpManager& self, const std::optional<ConsentError>& e) { self.OnShowForm(e); }));
}

void UmpManager::OnShowForm(const std::optional<ConsentError>& error) {
    if (error) {
        engine().log().error(error->text());
        return;
    }
    // Loads without asking formAvailable again. OnLoadConsentForm then reads the status afresh, so
    // the round ends there once consent is no longer required.
    LoadForm();
}

platform::ConsentModule& UmpManager::consent() const { return engine().platform().ads.consent(); }

}  // namespace game
