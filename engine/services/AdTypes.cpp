/*
 * Supplies readable text for the advertising enums, errors and response information, built from
 * fixed literals and the values' own fields.
 */
#include "engine/services/AdTypes.h"

namespace engine {

const char* toString(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "Banner";
    case AdKind::Interstitial: return "Interstitial";
    case AdKind::Rewarded: return "Rewarded";
    case AdKind::RewardedInterstitial: return "Rewarded interstitial";
    case AdKind::AppOpen: return "App open";
  }
  // Reached only by a number cast to the enum that matches no enumerator, since each named kind
  // returns above.
  return "Unknown";
}

const char* toString(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

std::string AdError::toString() const { return "Code " + std::to_string(code) + ": " + message; }

std::string ResponseInfo::toString() const {
  return "{ResponseId: " + responseId + ", AdUnitId: " + adUnitId + ", Adapter: simulated}";
}

}  // namespace engine
