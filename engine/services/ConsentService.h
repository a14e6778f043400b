#pragma once
// The simulated user-consent service. A consent-information update takes the
// request (age tag, debug geography, test devices) and decides whether the
// user's consent is needed: it is where the device is in the European
// Economic Area, by the debug geography or else by the device's own region,
// and no choice is stored yet. The consent form and the privacy-options form
// are dialogs the engine draws over everything, each with a choice to give or
// refuse consent; the choice is kept across runs in "consent.json" next to
// the saved preferences. Answers arrive through callbacks(): inside the
// call, on the service's worker thread, or held for a test to release.
//
// One per engine (instance() is the current engine's); any thread, except
// what is marked main thread.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/ServiceCallbacks.h"

namespace engine {

class GameObject;
namespace services_detail {
class ConsentFormPanel;
}

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

// "Unknown", "NotRequired", "Required", "Obtained".
const char* toString(ConsentStatus status);

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings consentDebugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
};

class ConsentService {
 public:
  // No error on success.
  using Done = std::function<void(const std::optional<FormError>&)>;
  enum class Form { Consent, PrivacyOptions };

  static ConsentService& instance();

  ConsentService() = default;
  ConsentService(const ConsentService&) = delete;
  ConsentService& operator=(const ConsentService&) = delete;

  ServiceCallbacks& callbacks() { return callbacks_; }

  void requestConsentInfoUpdate(const ConsentRequestParameters& request, Done done);
  ConsentStatus consentStatus() const;
  // Consent obtained, or none needed.
  bool canRequestAds() const;
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const;

  // Main thread. Shows the consent form when consent is required and answers
  // once the user has chosen; answers at once when none is required.
  void loadAndShowConsentFormIfRequired(Done done);
  // Main thread. Shows the privacy-options form and answers once the user
  // has chosen; an error when privacy options are not required.
  void showPrivacyOptionsForm(Done done);

  // Forgets the stored choice, on disk too; the next update decides afresh.
  void reset();

  // Scripting. An update: Succeed decides as above, Fail answers `error`,
  // Never does not answer. A form: Succeed shows it, Fail answers a load
  // error, Never shows nothing and does not answer.
  void scriptUpdate(ScriptedOutcome outcome, std::string error = "Consent information update failed: network unreachable");
  void scriptForm(ScriptedOutcome outcome, std::string error = "Consent form failed to load");
  // The device's own region; outside the area by default.
  void setDeviceInEea(bool inEea);
  // Every update request in order.
  std::vector<ConsentRequestParameters> requests() const;

  // Where the choice is kept; unset, next to the saved preferences.
  void setStoreFile(const std::filesystem::path& file);
  std::filesystem::path storeFile() const;

  // Main thread. The form on screen and its object (null when none shows).
  std::optional<Form> showingForm() const;
  GameObject* formObject() const;
  // The user's choice on the showing form; false when none shows.
  bool chooseOnForm(bool consent);

 private:
  friend class services_detail::ConsentFormPanel;

  // Reads the stored choice once, whichever call needs it first.
  void loadStore() const;
  void saveStore();
  void show(Form form, Done done);

  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable std::filesystem::path storeFile_;
  mutable std::optional<bool> consented_;  // the stored choice
  bool inEeaNow_ = false;          // as the last update decided
  bool updated_ = false;
  bool deviceInEea_ = false;
  ScriptedOutcome updateOutcome_ = ScriptedOutcome::Succeed;
  std::string updateError_ = "Consent information update failed: network unreachable";
  ScriptedOutcome formOutcome_ = ScriptedOutcome::Succeed;
  std::string formError_ = "Consent form failed to load";
  std::vector<ConsentRequestParameters> requests_;

  // Main thread: the form on screen.
  struct Showing {
    Form form;
    Done done;
    Ref<GameObject> panel;
  };
  std::optional<Showing> showing_;

  ServiceCallbacks callbacks_;  // last, so its worker ends before the rest goes
};

}  // namespace engine
