/*
 * Records each tier change as it happens and turns the records into the "deviceTier" part of the
 * run report. A callback registered at construction appends one entry per change; a flag shared
 * with sceneUnloading() decides whether the entry counts as a scene's start or as the watchdog's
 * doing. report() then adds the current tier, the saved one and the quality settings read at that
 * moment.
 */
#include "apps/racer/TierReport.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/QualitySettings.h"
#include "game/common/PrefKeys.h"
#include "game/settings/DeviceQuality3Bootstrap.h"

namespace racer {
namespace {

const char* tierName(int t) {
  switch (t) {
    case 0: return "Low";
    case 1: return "Mid";
    case 2: return "High";
    default: return "Unknown";
  }
}

// Rounds to whole microseconds, so 1.23456789 is reported as 1.234568.
double micro(double s) { return std::round(s * 1e6) / 1e6; }

nlohmann::json inForce() {
  namespace QS = engine::QualitySettings;
  const engine::ShadowQuality shadows = QS::shadows();
  return {{"qualityLevel", QS::getQualityLevel()},
          {"shadows", shadows == engine::ShadowQuality::Disable    ? "off"
                      : shadows == engine::ShadowQuality::HardOnly ? "hard"
                                                                   : "all"},
          {"antiAliasing", QS::antiAliasing()},
          {"shadowDistance", QS::shadowDistance()},
          {"shadowResolution", static_cast<int>(QS::shadowResolution())},
          {"pixelLightCount", QS::pixelLightCount()}};
}

}  // namespace

TierRecorder::TierRecorder() {
  Drelmark::DeviceQuality3Bootstrap::OnTierChanged().push_back([this](Drelmark::ThreeTier tier) {
    engine::Engine* eng = engine::Engine::current();
    applies_.push_back({static_cast<int>(tier), nextAtStart_, eng ? eng->scenes().activeSceneName() : "",
                        engine::Time::realtimeSinceStartup(), engine::Time::frameCount(),
                        engine::QualitySettings::getQualityLevel()});
    // Only the first change after construction or a scene unload is a start; later ones count as
    // the watchdog's until sceneUnloading() sets the flag again.
    nextAtStart_ = false;
  });
}

void TierRecorder::sceneUnloading(engine::Scene&) { nextAtStart_ = true; }

void TierRecorder::report(nlohmann::json& out) {
  nlohmann::json applies = nlohmann::json::array();
  for (const Apply& a : applies_)
    applies.push_back({{"tier", tierName(a.tier)},
                       {"cause", a.atStart ? "start" : "watchdog"},
                       {"scene", a.scene},
                       {"realtime", micro(a.realtime)},
                       {"frame", a.frame},
                       {"qualityLevel", a.qualityLevel}});
  nlohmann::json r;
  r["current"] = tierName(static_cast<int>(Drelmark::DeviceQuality3Bootstrap::Current()));
  const auto key = game::PrefKeys::kDQ3Tier;
  // A tier that was never saved is reported as null, which keeps it apart from a saved 0.
  r["saved"] = engine::SavedPrefs::hasKey(key) ? nlohmann::json(engine::SavedPrefs::getInt(key)) : nlohmann::json();
  r["applies"] = applies;
  r["inForce"] = inForce();
  out["deviceTier"] = r;
}

}  // namespace racer
