#pragma once
// Asks the consent service for the user's consent state, shows its consent
// form when one is required, offers its privacy-options form through a
// button and shows an error popup when gathering consent fails. Two entry
// points: RunConsentFlow, the boot's consent step, and an automatic flow at
// start that loads build index 1 once gathering has ended. Whatever the
// outcome both go on: consent never holds the game up.
//
// The service may answer on any thread; everything the answers trigger (the
// button, the popup, the form, the completions) is handed to the main-thread
// queue, and what belongs to this component is skipped once it is gone.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ConsentController : public engine::Component {
 public:
  using Action = std::function<void()>;
  // The error's message, or none on success.
  using Completion = std::function<void(const std::optional<std::string>&)>;

  static constexpr const char* kDefaultTestDeviceHashedId = "7C1E4A9B2F6D83E05A4C19B7D2E86F31";

  // Ask the service to treat the device as in the European Economic Area.
  bool testConsent = false;
  // Run the automatic flow at start.
  bool autoFlowOnStart = true;
  // The test device every request names.
  std::string testDeviceHashedId = kDefaultTestDeviceHashedId;
  engine::Ref<engine::Button> _privacyButton;
  engine::Ref<engine::GameObject> _errorPopup;
  engine::Ref<engine::Text> _errorText;

  // Whether the consent service allows ad requests now.
  static bool CanRequestAds();

  // The boot's step: onComplete (may be empty) runs on the main thread once
  // gathering has ended, whatever the outcome.
  void RunConsentFlow(Action onComplete);
  // The request, with the form when one is required. onComplete runs on the
  // main thread, before the popup shows any error.
  void GatherConsent(Completion onComplete);
  // Main thread.
  void ShowPrivacyOptionsForm(Completion onComplete);
  // For the privacy button.
  void OpenPrivacyOptions();
  void ResetConsentInformation();
  // Interactable exactly when the service requires privacy options.
  void UpdatePrivacyButton();
  // Nothing for no message or an empty one.
  void UpdateErrorPopup(const std::optional<std::string>& message);

  void start() override;

 private:
  engine::Sequence AutomaticFlow();
  // Logs the outcome as both flows do.
  static void LogOutcome(const std::optional<std::string>& error);
};

}  // namespace game
