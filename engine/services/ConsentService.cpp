/*
 * Keeps the user's consent choice, decides whether one is needed, and runs the forms that ask for
 * it. An update records whether consent applies here; the status queries combine that with the
 * choice read lazily from disk; a form is shown only when they call for it, and chooseOnForm
 * stores the answer. mutex_ guards the decision, the choice and the scripts, while showing_ is
 * left to the main thread without a lock. The mutex is not recursive, so methods release it before
 * calling others that take it. Completion callbacks are posted through callbacks_ with the mutex
 * released.
 */
#include "engine/services/ConsentService.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/services/detail/ConsentFormPanel.h"

namespace engine {

namespace {

constexpr const char* kStoreFileName = "consent.json";
// The stored choice is one small object; anything bigger is not ours.
constexpr JsonLimits kStoreLimits{4096, 4};

}  // namespace

const char* toString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

ConsentService& ConsentService::instance() { return engineState<ConsentService>(); }

// Drops the choice held in memory as well, so the next loadStore reads the new file instead of
// keeping the old file's answer. An empty path brings back the default location.
void ConsentService::setStoreFile(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> hold(mutex_);
  storeFile_ = file;
  loaded_ = false;
  consented_.reset();
}

std::filesystem::path ConsentService::storeFile() const {
  std::lock_guard<std::mutex> hold(mutex_);
  if (storeFile_.empty()) {
    // Beside the saved preferences, which the main thread opened at start-up.
    const std::filesystem::path& prefs = SavedPrefs::store().path();
    const std::filesystem::path dir = prefs.empty() ? SavedPrefs::defaultPath().parent_path() : prefs.parent_path();
    // Kept once worked out, so a later change of the preferences path does not move the consent
    // file.
    storeFile_ = dir / kStoreFileName;
  }
  return storeFile_;
}

void ConsentService::loadStore() const {
  // Fetched before the lock is taken, because storeFile() locks the same mutex.
  const std::filesystem::path file = storeFile();
  std::lock_guard<std::mutex> hold(mutex_);
  if (loaded_) return;
  // Set before the read is tried, so a missing or unusable file is looked at once, not on every
  // status query.
  loaded_ = true;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const auto size = std::filesystem::file_size(file, ec);
  nlohmann::json doc;
  std::string problem;
  // The size is checked before the file is opened: 4096 bytes are still read, 4097 are refused.
  if (ec || size > kStoreLimits.maxBytes) {
    problem = "too large or unreadable";
  } else {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (JsonResult parsed = parseJson(text, doc, kStoreLimits); !parsed) problem = parsed.error;
    else if (!doc.is_object() || !doc.contains("consent") || !doc["consent"].is_boolean()) problem = "no choice in it";
  }
  if (!problem.empty()) {
    log::warning("The stored consent in " + file.string() + " cannot be used (" + problem + "); it will be asked again.");
    // consented_ stays empty, which counts as no choice made.
    return;
  }
  consented_ = doc["consent"].get<bool>();
}

void ConsentService::saveStore() {
  const std::filesystem::path file = storeFile();
  std::optional<bool> choice;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    choice = consented_;
  }
  std::error_code ec;
  if (!choice) {
    // Having no choice is stored as having no file. Removing a file that does not exist is not an
    // error, so a repeated reset logs nothing.
    std::filesystem::remove(file, ec);
    if (ec) log::error("Cannot remove the stored consent " + file.string() + ": " + ec.message());
    return;
  }
  // Written beside and renamed over, so a crash leaves the old choice or the new.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"consent", *choice}}.dump() << "\n";
    if (!out) {
      log::error("Cannot write the stored consent " + temp.string());
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) log::error("Cannot store the consent in " + file.string() + ": " + ec.message());
}

void ConsentService::requestConsentInfoUpdate(const ConsentRequestParameters& request, Done done) {
  // The stored choice is in memory before the update is marked done, so a status read from the
  // callback already reflects it.
  loadStore();
  ScriptedOutcome outcome;
  std::string error;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    requests_.push_back(request);
    outcome = updateOutcome_;
    error = updateError_;
    if (outcome == ScriptedOutcome::Succeed) {
      // The EEA debug setting forces the area; otherwise the device's own region decides. With
      // debugging disabled and deviceInEea_ true, the result is still true.
      inEeaNow_ = request.consentDebugSettings.debugGeography == DebugGeography::EEA || deviceInEea_;
      updated_ = true;
    }
  }
  // The new state is already recorded here, so a null callback loses only the notice. Fail leaves
  // the result of an earlier update as it was.
  if (outcome == ScriptedOutcome::Never || !done) return;
  std::optional<FormError> answer;
  if (outcome == ScriptedOutcome::Fail) answer = FormError{1, error};
  callbacks_.post([done = std::move(done), answer] { done(answer); });
}

// Tests whether a choice exists, not which one it is: a stored refusal also gives Obtained. Before
// the first update a stored choice already counts; once an update finds the device outside the
// area, the answer is NotRequired whatever is stored.
ConsentStatus ConsentService::consentStatus() const {
  loadStore();
  std::lock_guard<std::mutex> hold(mutex_);
  if (!updated_) return consented_ ? ConsentStatus::Obtained : ConsentStatus::Unknown;
  if (!inEeaNow_) return ConsentStatus::NotRequired;
  return consented_ ? ConsentStatus::Obtained : ConsentStatus::Required;
}

bool ConsentService::canRequestAds() const {
  const ConsentStatus status = consentStatus();
  return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

PrivacyOptionsRequirementStatus ConsentService::privacyOptionsRequirementStatus() const {
  std::lock_guard<std::mutex> hold(mutex_);
  if (!updated_) return PrivacyOptionsRequirementStatus::Unknown;
  return inEeaNow_ ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
}

void ConsentService::loadAndShowConsentFormIfRequired(Done done) {
  // Unknown also lands here, so calling this before any update completes without error and shows
  // no form, unlike showPrivacyOptionsForm, which answers with an error.
  if (consentStatus() != ConsentStatus::Required) {
    callbacks_.post([done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  show(Form::Consent, std::move(done));
}

void ConsentService::showPrivacyOptionsForm(Done done) {
  if (privacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required) {
    callbacks_.post([done = std::move(done)] {
      if (done) done(FormError{2, "Privacy options are not required."});
    });
    return;
  }
  show(Form::PrivacyOptions, std::move(done));
}

void ConsentService::show(Form form, Done done) {
  ScriptedOutcome outcome;
  std::string error;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    outcome = formOutcome_;
    error = formError_;
  }
  // Moves done out, so it may be called once at most; the callers below return straight after it.
  const auto answer = [this, &done](std::optional<FormError> e) {
    callbacks_.post([done = std::move(done), e] {
      if (done) done(e);
    });
  };
  // Checked before the script, so a second form gets this error even when forms are scripted to
  // fail or never answer.
  if (showing_) return answer(FormError{3, "A consent form is already showing."});
  if (outcome == ScriptedOutcome::Never) return;
  if (outcome == ScriptedOutcome::Fail) return answer(FormError{1, error});
  Showing s;
  s.form = form;
  s.done = std::move(done);
  // Without a running engine there is no panel, yet the form still counts as showing: chooseOnForm
  // works and formObject() gives null.
  if (Engine::current()) s.panel = services_detail::ConsentFormPanel::build(*this, form);
  showing_ = std::move(s);
}

bool ConsentService::chooseOnForm(bool consent) {
  if (!showing_) return false;
  Showing s = std::move(*showing_);
  // Cleared before done is posted. When callbacks run inline, done may then open the next form
  // without meeting the "already showing" error.
  showing_.reset();
  if (s.panel) engine::destroy(s.panel.get());
  {
    std::lock_guard<std::mutex> hold(mutex_);
    consented_ = consent;
  }
  // Called with the mutex released, since saveStore takes it again. The choice is in memory and
  // the save has been tried before done hears of it.
  saveStore();
  callbacks_.post([done = std::move(s.done)] {
    if (done) done(std::nullopt);
  });
  return true;
}

std::optional<ConsentService::Form> ConsentService::showingForm() const {
  if (!showing_) return std::nullopt;
  return showing_->form;
}

GameObject* ConsentService::formObject() const { return showing_ ? showing_->panel.get() : nullptr; }

void ConsentService::reset() {
  // Marks the store as read, so a later query cannot bring the old choice back from disk if
  // removing the file fails.
  loadStore();
  {
    std::lock_guard<std::mutex> hold(mutex_);
    consented_.reset();
    updated_ = false;
    inEeaNow_ = false;
  }
  saveStore();
}

void ConsentService::scriptUpdate(ScriptedOutcome outcome, std::string error) {
  std::lock_guard<std::mutex> hold(mutex_);
  updateOutcome_ = outcome;
  updateError_ = std::move(error);
}

void ConsentService::scriptForm(ScriptedOutcome outcome, std::string error) {
  std::lock_guard<std::mutex> hold(mutex_);
  formOutcome_ = outcome;
  formError_ = std::move(error);
}

void ConsentService::setDeviceInEea(bool inEea) {
  std::lock_guard<std::mutex> hold(mutex_);
  deviceInEea_ = inEea;
}

std::vector<ConsentRequestParameters> ConsentService::requests() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return requests_;
}

}  // namespace engine
