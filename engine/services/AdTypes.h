#pragma once
// The plain values of the simulated advertising service: requests, errors,
// response information, paid values, rewards, banner sizes and positions,
// the application's state, and what a scripted ad unit does.

#include <cstdint>
#include <string>

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* toString(AdKind kind);

// A request carries no settings.
struct AdRequest {};

struct AdError {
  int code = 0;
  std::string message;
  // "Code 3: No fill."
  std::string toString() const;
};

// What the service says about the answer that filled an ad.
struct ResponseInfo {
  std::string responseId;
  std::string adUnitId;
  // "{ResponseId: sim-1, AdUnitId: unit-1, Adapter: simulated}"
  std::string toString() const;
};

// An ad's earnings: value in micro units of the currency.
struct AdValue {
  std::int64_t value = 0;
  std::string currencyCode;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

enum class AppState { Foreground, Background };
const char* toString(AppState state);

// What a load of an ad unit answers: an ad, an error, both, neither, or no
// answer at all.
enum class AdLoadOutcome { Fill, Error, Both, Neither, Never };

// Scripted behaviour of one ad unit; units never scripted use the defaults.
struct AdUnitScript {
  AdLoadOutcome load = AdLoadOutcome::Fill;
  AdError loadError{3, "No fill."};
  bool failToShow = false;
  AdError showError{1, "The ad could not be shown."};
  AdValue paid{1000, "USD"};
  AdReward reward{"coins", 10};
};

// Start-up answer: whether the service is ready, and why not.
struct AdStartStatus {
  bool ready = true;
  std::string description;
};

// One entry of the request log.
struct AdRequestRecord {
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
};

}  // namespace engine
