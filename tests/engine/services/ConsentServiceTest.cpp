/*
 * Follows a player's consent from the update request, through the form, to the choice kept on disk
 * and read back by a later run. An update decides whether consent is required; only then does
 * loading the form show one, and its callback waits for a button. The choice goes to consent.json,
 * which the next service reads. A run is simulated by replacing the engine while the folder stays,
 * so tests that need a first run clear the folder before calling freshRun.
 */
#include "engine/services/ConsentService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using Answer = std::optional<std::optional<FormError>>;  // empty: no answer yet

// The engine sits behind a pointer so that a test can end one run and begin another. The log
// capture exists before SetUp builds the first engine.
class Consent : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsoleEnabled(false);
    Screen::setSize(1280, 720);
    dir = std::filesystem::temp_directory_path() / ("racer-consent-" + std::to_string(::getpid()));
    // Cleared before the first run, so that it finds no stored choice.
    std::filesystem::remove_all(dir);
    freshRun();
  }
  void TearDown() override {
    EXPECT_TRUE(service().callbacks().waitIdle());
    // The engine goes before its folder, so nothing in it can write there afterwards.
    eng.reset();
    std::filesystem::remove_all(dir);
    log::setConsoleEnabled(true);
  }
  // A new run of the game: a fresh engine and service, the same data folder.
  void freshRun() {
    // On the first call, from SetUp, there is no run whose callbacks need waiting for.
    if (eng) {
      EXPECT_TRUE(service().callbacks().waitIdle());
    }
    // Ends the old engine before the new one is built; assigning alone would construct the new one
    // while the old still lived.
    eng.reset();
    eng = std::make_unique<Engine>();
    service().setStoreFile(dir / "consent.json");
  }
  // Looked up on each call, since a reference kept across freshRun would belong to the run before.
  static ConsentService& service() { return ConsentService::instance(); }

  static ConsentRequestParameters request(DebugGeography geography) {
    ConsentRequestParameters r;
    r.consentDebugSettings.debugGeography = geography;
    r.consentDebugSettings.testDeviceHashedIds = {"0123456789ABCDEF0123456789ABCDEF"};
    return r;
  }
  Answer update(DebugGeography geography) {
    Answer got;
    service().requestConsentInfoUpdate(request(geography), [&](const std::optional<FormError>& e) { got = e; });
    return got;
  }
  // Makes a callback that writes into the given slot. A form answers only when a button is
  // pressed, so the slot must outlive the form.
  ConsentService::Done into(Answer& slot) {
    return [&slot](const std::optional<FormError>& e) { slot = e; };
  }
  // Presses a button of the form on screen with a pointer, as a player would.
  void press(const char* button) {
    // The press goes through the event system at the button's middle, the average of two opposite
    // corners, so layout and hit testing are tested along with the handler.
    GameObject* form = service().formObject();
    ASSERT_NE(form, nullptr);
    Transform* t = form->transform().findDeep(button);
    ASSERT_NE(t, nullptr) << button;
    auto c = t->gameObject().getComponent<RectTransform>()->worldCorners();
    const Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    EventSystem::current()->pointerDown(0, centre);
    EventSystem::current()->pointerUp(0, centre);
  }

  std::unique_ptr<Engine> eng;
  LogCapture logs;
  std::filesystem::path dir;
};

}  // namespace

// A debug geography of EEA wins over the device region, and Disabled falls back to that region. A
// stored refusal still counts as Obtained and allows requests, because what matters is that the
// player has answered. Where consent is not required, a stored choice does not change the result.
TEST_F(Consent, AnUpdateDecidesByTheDebugGeographyOrElseTheDeviceRegion) {
  struct Case {
    DebugGeography geography;
    bool deviceInEea;
    bool stored;
    ConsentStatus status;
    bool canRequestAds;
    PrivacyOptionsRequirementStatus privacy;
  };
  using P = PrivacyOptionsRequirementStatus;
  const Case cases[] = {
      {DebugGeography::Disabled, false, false, ConsentStatus::NotRequired, true, P::NotRequired},
      {DebugGeography::Disabled, true, false, ConsentStatus::Required, false, P::Required},
      {DebugGeography::EEA, false, false, ConsentStatus::Required, false, P::Required},
      {DebugGeography::EEA, false, true, ConsentStatus::Obtained, true, P::Required},
      {DebugGeography::Disabled, false, true, ConsentStatus::NotRequired, true, P::NotRequired},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toString(c.status)) + (c.stored ? " stored" : ""));
    std::filesystem::remove_all(dir);
    if (c.stored) {
      std::filesystem::create_directories(dir);
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the run starts.
      std::ofstream(dir / "consent.json") << R"({"consent":false})";
    }
    freshRun();
    // Set after freshRun, because the setting belongs to the new service.
    service().setDeviceInEea(c.deviceInEea);
    // The stored choice is known before an update, the privacy requirement only after one.
    EXPECT_EQ(service().consentStatus(), c.stored ? ConsentStatus::Obtained : ConsentStatus::Unknown);
    EXPECT_EQ(service().privacyOptionsRequirementStatus(), P::Unknown);
    Answer got = update(c.geography);
    ASSERT_TRUE(got);
    // An answer came, and its inner optional is empty: no error.
    EXPECT_FALSE(*got);
    EXPECT_EQ(service().consentStatus(), c.status);
    EXPECT_EQ(service().canRequestAds(), c.canRequestAds);
    EXPECT_EQ(service().privacyOptionsRequirementStatus(), c.privacy);
  }
}

TEST_F(Consent, UpdatesAnswerAsScriptedAndEveryRequestIsKept) {
  service().scriptUpdate(ScriptedOutcome::Fail, "offline");
  Answer failed = update(DebugGeography::EEA);
  ASSERT_TRUE(failed && *failed);
  EXPECT_EQ((*failed)->message, "offline");
  // A failed update decides nothing, so the status stays as it was.
  EXPECT_EQ(service().consentStatus(), ConsentStatus::Unknown);

  service().scriptUpdate(ScriptedOutcome::Never);
  EXPECT_FALSE(update(DebugGeography::EEA));

  service().scriptUpdate(ScriptedOutcome::Succeed);
  service().callbacks().setMode(CallbackMode::Held);
  Answer held = update(DebugGeography::Disabled);
  EXPECT_FALSE(held);
  EXPECT_EQ(service().callbacks().releaseHeld(), 1);
  EXPECT_TRUE(held && !*held);

  service().callbacks().setMode(CallbackMode::WorkerThread);
  std::thread::id answeredOn;
  service().requestConsentInfoUpdate(request(DebugGeography::Disabled),
                                     [&](const std::optional<FormError>&) { answeredOn = std::this_thread::get_id(); });
  ASSERT_TRUE(service().callbacks().waitIdle());
  EXPECT_NE(answeredOn, std::this_thread::get_id());

  const auto requests = service().requests();
  // Failed, unanswered, held and worker requests are all kept, in the order they were made.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].consentDebugSettings.debugGeography, DebugGeography::EEA);
  EXPECT_EQ(requests[3].consentDebugSettings.debugGeography, DebugGeography::Disabled);
  EXPECT_EQ(requests[3].consentDebugSettings.testDeviceHashedIds,
            std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
  EXPECT_FALSE(requests[3].tagForUnderAgeOfConsent);
}

// Both buttons lead to Obtained, as declining is an answer too. Each round starts from an empty
// folder so the first choice cannot decide the second.
TEST_F(Consent, TheFormIsADialogOnScreenAndTheChoiceIsKeptAcrossRuns) {
  for (const char* button : {"Consent Button", "Decline Button"}) {
    SCOPED_TRACE(button);
    std::filesystem::remove_all(dir);
    freshRun();
    update(DebugGeography::EEA);
    Answer shown;
    service().loadAndShowConsentFormIfRequired(into(shown));
    EXPECT_FALSE(shown);  // until the user chooses
    ASSERT_EQ(service().showingForm(), ConsentService::Form::Consent);
    GameObject* form = service().formObject();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->transform().findDeep("Heading")->gameObject().getComponent<Text>()->text(), "Your privacy");
    eng->step();
    ASSERT_EQ(service().formObject(), form);  // it stays until answered
    press(button);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(*shown);
    // The form stops showing within the press, while its object is gone only after the next step;
    // the Ref below checks that.
    EXPECT_FALSE(service().showingForm());
    EXPECT_EQ(service().consentStatus(), ConsentStatus::Obtained);
    Ref<GameObject> gone(form);
    eng->step();
    EXPECT_FALSE(gone);

    // Second run on the same folder: the status comes from disk, and after the update the form
    // call answers at once without showing anything.
    freshRun();
    EXPECT_EQ(service().consentStatus(), ConsentStatus::Obtained);
    update(DebugGeography::EEA);
    EXPECT_TRUE(service().canRequestAds());
    Answer again;
    service().loadAndShowConsentFormIfRequired(into(again));
    EXPECT_TRUE(again && !*again);
    EXPECT_FALSE(service().showingForm());
  }
}

// Goes through the answers that need no button. When nothing is required the consent form reports
// success, while the privacy form reports an error.
TEST_F(Consent, FormsAnswerAtOnceWhenNotNeededAndAsScriptedOtherwise) {
  update(DebugGeography::Disabled);
  Answer notRequired, privacyNotRequired;
  service().loadAndShowConsentFormIfRequired(into(notRequired));
  EXPECT_TRUE(notRequired && !*notRequired);
  service().showPrivacyOptionsForm(into(privacyNotRequired));
  ASSERT_TRUE(privacyNotRequired && *privacyNotRequired);
  EXPECT_EQ((*privacyNotRequired)->message, "Privacy options are not required.");
  EXPECT_FALSE(service().showingForm());

  // Makes consent required, so the scripted form outcomes below come into play.
  update(DebugGeography::EEA);
  service().scriptForm(ScriptedOutcome::Fail, "no form today");
  Answer failed;
  service().loadAndShowConsentFormIfRequired(into(failed));
  ASSERT_TRUE(failed && *failed);
  EXPECT_EQ((*failed)->message, "no form today");
  service().scriptForm(ScriptedOutcome::Never);
  Answer never;
  service().loadAndShowConsentFormIfRequired(into(never));
  EXPECT_FALSE(never);
  EXPECT_FALSE(service().showingForm());

  service().scriptForm(ScriptedOutcome::Succeed);
  Answer first, second;
  service().loadAndShowConsentFormIfRequired(into(first));
  // Asked while the first form is open, the second call fails at once and leaves the first one
  // waiting for its choice.
  service().showPrivacyOptionsForm(into(second));
  ASSERT_TRUE(second && *second);
  EXPECT_EQ((*second)->message, "A consent form is already showing.");
  EXPECT_TRUE(service().chooseOnForm(true));
  EXPECT_TRUE(first && !*first);
  // The first choice closed the form, so there is nothing left to choose on.
  EXPECT_FALSE(service().chooseOnForm(true));
}

// The privacy form can be opened after consent was obtained, and the later choice replaces the
// earlier one.
TEST_F(Consent, ThePrivacyOptionsFormChangesTheKeptChoice) {
  update(DebugGeography::EEA);
  // No callback is given; the button has to work without one.
  service().loadAndShowConsentFormIfRequired(nullptr);
  press("Consent Button");
  Answer changed;
  service().showPrivacyOptionsForm(into(changed));
  ASSERT_EQ(service().showingForm(), ConsentService::Form::PrivacyOptions);
  EXPECT_EQ(service().formObject()->name(), "Privacy Options Form");
  press("Decline Button");
  EXPECT_TRUE(changed && !*changed);
  // Read straight after the press, so the new choice must already be on disk.
  std::ifstream stored(dir / "consent.json");
  std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("false"), std::string::npos) << text;
}

// Reset removes the file as well as the status, so the next update asks again. A store that is not
// JSON, has the wrong type of value or is not an object is treated as no choice, with a warning.
TEST_F(Consent, ResetForgetsTheChoiceOnDiskAndAnUnreadableStoreAsksAgain) {
  update(DebugGeography::EEA);
  service().loadAndShowConsentFormIfRequired(nullptr);
  service().chooseOnForm(true);
  ASSERT_TRUE(std::filesystem::exists(dir / "consent.json"));
  service().reset();
  EXPECT_FALSE(std::filesystem::exists(dir / "consent.json"));
  EXPECT_EQ(service().consentStatus(), ConsentStatus::Unknown);
  update(DebugGeography::EEA);
  EXPECT_EQ(service().consentStatus(), ConsentStatus::Required);

  for (const char* text : {"{not json", R"({"consent":"yes"})", "[]"}) {
    SCOPED_TRACE(text);
    // The stream does not create folders; it relies on the one left by the choice made above.
    std::ofstream(dir / "consent.json", std::ios::trunc) << text;
    freshRun();
    // Cleared in each round so that the count covers this text alone. The warning comes when the
    // store is first used, not when its path is set.
    logs.clear();
    update(DebugGeography::EEA);
    EXPECT_EQ(service().consentStatus(), ConsentStatus::Required);
    EXPECT_EQ(logs.count(LogLevel::Warning, "cannot be used"), 1);
  }
}
