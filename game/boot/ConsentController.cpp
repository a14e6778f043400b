/*
 * Turns the consent service's answers into button state, a completion call and, on an error, a
 * popup. GatherConsent does the work for both RunConsentFlow and AutomaticFlow, which differ in
 * what they queue afterwards. Each answer refreshes the button first, then runs the completion and
 * updates the popup last; the order matters because the popup step can override the button.
 */
#include "game/boot/ConsentController.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/ConsentService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/startup/MainThreadDispatcher.h"

namespace game {

namespace {

engine::ConsentService& sdk() { return engine::ConsentService::instance(); }

// An error with an empty message still yields a value, so LogOutcome reports a failure while
// UpdateErrorPopup shows nothing.
std::optional<std::string> messageOf(const std::optional<engine::FormError>& error) {
  if (!error) return std::nullopt;
  return error->message;
}

}  // namespace

bool ConsentController::CanRequestAds() { return sdk().canRequestAds(); }

void ConsentController::LogOutcome(const std::optional<std::string>& error) {
  if (error) {
    engine::log::error("Failed to gather consent with error: " + *error);
    return;
  }
  engine::log::info(std::string("Google Mobile Ads consent updated: ") + engine::toString(sdk().consentStatus()));
}

void ConsentController::GatherConsent(Completion onComplete) {
  engine::log::info("Gathering consent.", this);
  engine::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.consentDebugSettings.debugGeography =
      testConsent ? engine::DebugGeography::EEA : engine::DebugGeography::Disabled;
  request.consentDebugSettings.testDeviceHashedIds = {testDeviceHashedId};

  const engine::Ref<ConsentController> self(this);
  // Main thread: the caller's completion, then the popup.
  auto complete = std::make_shared<Completion>([self, onComplete = std::move(onComplete)](
                                                   const std::optional<std::string>& message) {
    // Runs whether or not the component still exists. The handle is tested only afterwards,
    // because the completion itself may destroy the component.
    if (onComplete) onComplete(message);
    if (self) self->UpdateErrorPopup(message);
  });
  // The completion is needed at two alternative ends, here and after the form, so the nested
  // callbacks share it through one pointer.
  sdk().requestConsentInfoUpdate(request, [self, complete](const std::optional<engine::FormError>& error) {
    MainThreadDispatcher::Enqueue([self, complete, error] {
      if (self) self->UpdatePrivacyButton();
      // A failed update ends here and is reported even if ads may already be requested; so does a
      // state that allows ads. Otherwise the form step takes over, and its answer calls the
      // completion instead.
      if (error || sdk().canRequestAds()) {
        (*complete)(messageOf(error));
        return;
      }
      sdk().loadAndShowConsentFormIfRequired([self, complete](const std::optional<engine::FormError>& formError) {
        MainThreadDispatcher::Enqueue([self, complete, formError] {
          // Refreshed again because the form step may have changed what the service requires.
          if (self) self->UpdatePrivacyButton();
          (*complete)(messageOf(formError));
        });
      });
    });
  });
}

void ConsentController::RunConsentFlow(Action onComplete) {
  GatherConsent([onComplete = std::move(onComplete)](const std::optional<std::string>& error) {
    LogOutcome(error);
    // Queued as an item of its own, so the next boot step does not run inside the completion,
    // ahead of the popup update. No handle is captured: the boot goes on even if this component
    // has gone.
    MainThreadDispatcher::Enqueue([onComplete] {
      if (onComplete) onComplete();
    });
  });
}

void ConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
  engine::log::info("Showing privacy options form.", this);
  const engine::Ref<ConsentController> self(this);
  sdk().showPrivacyOptionsForm([self, onComplete = std::move(onComplete)](const std::optional<engine::FormError>& error) {
    MainThreadDispatcher::Enqueue([self, onComplete, error] {
      // The same order as in gathering: an error's popup step comes last and leaves the button
      // enabled.
      if (self) self->UpdatePrivacyButton();
      const std::optional<std::string> message = messageOf(error);
      if (onComplete) onComplete(message);
      if (self) self->UpdateErrorPopup(message);
    });
  });
}

void ConsentController::OpenPrivacyOptions() {
  ShowPrivacyOptionsForm([](const std::optional<std::string>& error) {
    if (error)
      engine::log::error("Failed to show consent privacy form with error: " + *error);
    else
      engine::log::info("Privacy form opened successfully.");
  });
}

void ConsentController::ResetConsentInformation() {
  sdk().reset();
  // The requirement is asked for anew, since the reset may have changed it.
  UpdatePrivacyButton();
}

void ConsentController::UpdatePrivacyButton() {
  if (!_privacyButton) return;
  _privacyButton->setInteractable(sdk().privacyOptionsRequirementStatus() ==
                                  engine::PrivacyOptionsRequirementStatus::Required);
}

void ConsentController::UpdateErrorPopup(const std::optional<std::string>& message) {
  if (!message || message->empty()) return;
  if (_errorText) _errorText->setText(*message);
  if (_errorPopup) _errorPopup->setActive(true);
  // Overrides UpdatePrivacyButton, so the privacy form stays reachable after an error even when
  // the service does not require it.
  if (_privacyButton) _privacyButton->setInteractable(true);
}

void ConsentController::start() {
  if (_errorPopup) _errorPopup->setActive(false);
  if (autoFlowOnStart) startSequence(AutomaticFlow());
}

engine::Sequence ConsentController::AutomaticFlow() {
  engine::log::info("Google Mobile Ads gathering consent.", this);
  co_await engine::WaitForSeconds{1.0f};
  const engine::Ref<ConsentController> self(this);
  GatherConsent([self](const std::optional<std::string>& error) {
    LogOutcome(error);
    // Tied to this component: once it is gone (its scene has moved on), the
    // late answer loads nothing.
    MainThreadDispatcher::Enqueue([self] {
      if (!self) return;
      engine::log::info("thread safe post consent scene loading...", self.get());
      engine::sceneManager().loadScene(1);
    });
  });
}

}  // namespace game
