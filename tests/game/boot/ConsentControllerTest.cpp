/*
 * Drives the consent controller through the simulated consent service, whose answers are scripted
 * and whose callbacks can be held, released or delivered on a worker thread. An answer changes no
 * UI where it arrives but waits for an engine frame, so the tests let the callbacks through first
 * and step the engine afterwards. The fixture wires a privacy button, an error popup and its text
 * into the controller. Outcomes are read from these objects, the log, the completion callback and
 * the scene loads that BootWorld records.
 */
#include "game/boot/ConsentController.h"

#include <functional>
#include <optional>
#include <string>

#include "BootFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::CallbackMode;
using engine::ConsentStatus;
using engine::DebugGeography;
using engine::LogLevel;
using engine::ScriptedOutcome;
using game::ConsentController;

namespace {

class Consent : public BootWorld {
 protected:
  // The controller with its button and popup, its automatic flow off unless asked.
  ConsentController* addController(bool autoFlow = false, bool testConsent = false) {
    privacy = engine::createUiObject("Privacy Button", nullptr)->addComponent<engine::Button>();
    // Off from the beginning, so a button that is interactable later was enabled by the
    // controller.
    privacy->setInteractable(false);
    popup = engine::createUiObject("Error Popup", nullptr);
    text = engine::createUiObject("Error Text", popup)->addComponent<engine::Text>();
    // The callback runs while the object is still inactive, so the flags and references are in
    // place before the component wakes and can start its automatic flow.
    return add<ConsentController>("Consent", [&](ConsentController& c) {
      c.autoFlowOnStart = autoFlow;
      c.testConsent = testConsent;
      c._privacyButton = privacy;
      c._errorPopup = popup;
      c._errorText = text;
    });
  }

  engine::Button* privacy = nullptr;
  engine::GameObject* popup = nullptr;
  engine::Text* text = nullptr;
};

}  // namespace

TEST_F(Consent, TheBootStepEndsOnTheMainThreadWhateverTheServiceAnswers) {
  struct Case {
    const char* name;
    ScriptedOutcome update;
    // Decides whether a form is needed: with false the update ends as NotRequired and no form is
    // asked for.
    bool inEea;
    ScriptedOutcome form;
    // True only if a form is on screen after the first frame. In the "form error" case one is
    // required too, but it fails before it can show.
    bool formShows;
    const char* line;  // the outcome's log line
    const char* popupText;  // null: the popup stays hidden
    // An error completes the step just as a success does, so a caller waiting on it can go on.
    // Only an update that never answers leaves it open.
    bool completes;
  };
  const Case cases[] = {
      {"update error", ScriptedOutcome::Fail, true, ScriptedOutcome::Succeed, false,
       "Failed to gather consent with error: offline", "offline", true},
      {"ads already allowed", ScriptedOutcome::Succeed, false, ScriptedOutcome::Succeed, false,
       "Google Mobile Ads consent updated: NotRequired", nullptr, true},
      {"form required and answered", ScriptedOutcome::Succeed, true, ScriptedOutcome::Succeed, true,
       "Google Mobile Ads consent updated: Obtained", nullptr, true},
      {"form error", ScriptedOutcome::Succeed, true, ScriptedOutcome::Fail, false,
       "Failed to gather consent with error: no form", "no form", true},
      {"no completion", ScriptedOutcome::Never, true, ScriptedOutcome::Succeed, false, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The service is one shared instance. Without the reset, the Obtained status of the third case
    // could carry over into the fourth, which needs a form to be requested again.
    consent().reset();
    consent().scriptUpdate(c.update, "offline");
    consent().scriptForm(c.form, "no form");
    consent().setDeviceInEea(c.inEea);
    consent().callbacks().setMode(CallbackMode::Held);
    ConsentController* controller = addController();
    // Lets the new controller start before the log is cleared, so the counts below cover just the
    // flow that is run by hand.
    eng.step();
    log.clear();
    int completed = 0;
    controller->RunConsentFlow([&] { ++completed; });
    EXPECT_EQ(log.count(LogLevel::Info, "Gathering consent."), 1);
    consent().callbacks().releaseHeld();
    EXPECT_EQ(completed, 0);  // nothing runs where the service answers
    EXPECT_FALSE(popup->activeSelf());
    eng.step();
    EXPECT_EQ(consent().showingForm().has_value(), c.formShows);
    if (c.formShows) {
      EXPECT_EQ(completed, 0);
      consent().chooseOnForm(true);
    }
    // The form's answer, when one was asked for.
    consent().callbacks().releaseHeld();
    // Runs what the second release queued. In the cases without a form this frame has nothing more
    // to deliver, and the count of completions must still be exactly one.
    eng.step();
    EXPECT_EQ(completed, c.completes ? 1 : 0);
    const bool error = c.popupText != nullptr;
    if (c.line) {
      EXPECT_EQ(log.count(error ? LogLevel::Error : LogLevel::Info, c.line), 1);
    }
    EXPECT_EQ(popup->activeSelf(), error);
    if (error) {
      EXPECT_EQ(text->text(), c.popupText);
    }
    // Interactable after an error, or where privacy options are required.
    EXPECT_EQ(privacy->interactable(), error || (c.completes && c.inEea));
    // Removes only the controller's own object. The button and popup of this round stay behind,
    // and addController points the members at new ones in the next.
    engine::destroy(&controller->gameObject());
    eng.step();
  }
}

TEST_F(Consent, UiWorkWaitsForTheMainThreadWhenTheServiceAnswersOnAWorker) {
  consent().scriptUpdate(ScriptedOutcome::Fail, "offline");
  consent().callbacks().setMode(CallbackMode::WorkerThread);
  ConsentController* controller = addController();
  eng.step();
  bool completed = false;
  controller->RunConsentFlow([&] { completed = true; });
  // Once the callbacks are idle the worker has delivered its answer. A popup that is still hidden
  // then shows that the UI work was queued for the next frame and not done on the worker.
  ASSERT_TRUE(consent().callbacks().waitIdle());
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(completed);
  eng.step();
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(text->text(), "offline");
  EXPECT_TRUE(completed);
}

TEST_F(Consent, EveryRequestNamesTheTestDeviceAndTheGeographyTheSettingAsks) {
  struct Case {
    bool testConsent;
    std::optional<std::string> device;
    DebugGeography geography;
    const char* sent;
  };
  const Case cases[] = {
      {false, std::nullopt, DebugGeography::Disabled, ConsentController::kDefaultTestDeviceHashedId},
      {true, std::nullopt, DebugGeography::EEA, ConsentController::kDefaultTestDeviceHashedId},
      {true, "00112233445566778899AABBCCDDEEFF", DebugGeography::EEA, "00112233445566778899AABBCCDDEEFF"},
  };
  EXPECT_EQ(std::string(ConsentController::kDefaultTestDeviceHashedId).size(), 32u);
  for (const Case& c : cases) {
    ConsentController* controller = addController(false, c.testConsent);
    if (c.device) controller->testDeviceHashedId = *c.device;
    controller->GatherConsent(nullptr);
    // The service keeps its requests from one case to the next, so the last entry is the one just
    // sent.
    const auto sent = consent().requests().back();
    EXPECT_EQ(sent.consentDebugSettings.debugGeography, c.geography);
    EXPECT_EQ(sent.consentDebugSettings.testDeviceHashedIds, std::vector<std::string>{c.sent});
    EXPECT_FALSE(sent.tagForUnderAgeOfConsent);
    eng.step();
    // Answers the form that an EEA request can bring up, so that it is not still open when the
    // next case sends its request.
    consent().chooseOnForm(true);
  }
}

TEST_F(Consent, TheFlowWithoutACompletionStillLogs) {
  ConsentController* controller = addController();
  // A null completion has to be accepted: the flow runs to its end and logs its outcome with
  // nobody to call back.
  controller->RunConsentFlow(nullptr);
  eng.runFrames(2);
  EXPECT_EQ(log.count(LogLevel::Info, "Google Mobile Ads consent updated: NotRequired"), 1);
}

TEST_F(Consent, TheAutomaticFlowLoadsBuildIndexOneOnceItsAnswerIsInWhateverTheOutcome) {
  for (ScriptedOutcome outcome : {ScriptedOutcome::Succeed, ScriptedOutcome::Fail}) {
    SCOPED_TRACE(outcome == ScriptedOutcome::Fail ? "error" : "success");
    loads.clear();
    log.clear();
    consent().scriptUpdate(outcome, "offline");
    // Requests add up over both rounds, so the checks compare with the count at the start of the
    // round and not with zero.
    const std::size_t asked = consent().requests().size();
    addController(true);  // in the scene that the load replaces
    eng.step();
    EXPECT_EQ(log.count(LogLevel::Info, "Google Mobile Ads gathering consent."), 1);
    eng.runSeconds(0.9f);
    EXPECT_EQ(consent().requests().size(), asked);  // 1 s of game time first
    // Brings the time since the start to a little over 1.05 s, past the one second wait, so
    // exactly one request has gone out by now.
    eng.runSeconds(0.15f);
    EXPECT_EQ(consent().requests().size(), asked + 1);
    eng.runFrames(3);
    EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Next"});
    EXPECT_EQ(log.count(LogLevel::Info, "thread safe post consent scene loading..."), 1);
  }
}

TEST_F(Consent, TheAutomaticFlowsLateAnswerAfterASceneChangeIsDropped) {
  consent().callbacks().setMode(CallbackMode::Held);
  addController(true);
  // Runs past the one second wait, so the request has been sent and its answer is being held when
  // the scene changes.
  eng.runSeconds(1.1f);
  ASSERT_EQ(consent().callbacks().heldCount(), 1);
  eng.scenes().loadScene("Named");
  eng.step();
  consent().callbacks().releaseHeld();
  eng.runFrames(3);
  EXPECT_EQ(loadedScenes(), std::vector<std::string>{"Named"});
  // The late answer is still logged, but the load that would have followed is dropped with the old
  // scene. The text counted here is only the beginning of the line, without the status.
  EXPECT_EQ(log.count(LogLevel::Info, "Google Mobile Ads consent updated"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "thread safe post consent scene loading..."), 0);
}

TEST_F(Consent, PrivacyOptionsOpenWhereRequiredAndResetForgetsTheChoice) {
  ConsentController* controller = addController(false, true);
  controller->GatherConsent(nullptr);
  eng.step();
  consent().chooseOnForm(true);
  eng.step();
  EXPECT_TRUE(privacy->interactable());
  EXPECT_TRUE(ConsentController::CanRequestAds());

  // The listener holds a plain pointer, so the controller has to stay alive for as long as the
  // button can be clicked.
  privacy->onClick.addPersistentListener([controller] { controller->OpenPrivacyOptions(); });
  privacy->onClick.invoke();
  EXPECT_EQ(log.count(LogLevel::Info, "Showing privacy options form."), 1);
  ASSERT_EQ(consent().showingForm(), engine::ConsentService::Form::PrivacyOptions);
  // Refusing on the form is still a success for the controller: the line it logs tells that the
  // form worked, not what was chosen.
  consent().chooseOnForm(false);
  eng.step();
  EXPECT_EQ(log.count(LogLevel::Info, "Privacy form opened successfully."), 1);

  controller->ResetConsentInformation();
  EXPECT_EQ(consent().consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(privacy->interactable());
  // After the reset the service no longer counts the options as required, so the same call that
  // worked above now ends in the error log and the popup.
  controller->OpenPrivacyOptions();
  eng.step();
  EXPECT_EQ(log.count(LogLevel::Error,
                      "Failed to show consent privacy form with error: Privacy options are not required."),
            1);
  EXPECT_TRUE(popup->activeSelf());
}
