#pragma once
// Sorts the device into a quality tier when its scene loads, applies the
// tier's profile to the engine's quality settings, saves it, and moves one
// tier down on a sustained low frame rate or up on a long sustained high one.
// An ordinary scene component: the tier it applied and the subscribers outlive
// it, for as long as the engine lives.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/common/PrefKeys.h"
#include "game/settings/DeviceQuality3Config.h"

namespace Drelmark {

class DeviceQuality3Bootstrap : public engine::Component {
 public:
  static constexpr std::string_view PrefKey = game::PrefKeys::kDQ3Tier;

  // The config has to be there at creation, when the tier is applied.
  explicit DeviceQuality3Bootstrap(std::shared_ptr<const DeviceQuality3Config> cfg = nullptr)
      : config(std::move(cfg)) {}

  std::shared_ptr<const DeviceQuality3Config> config;

  // The tier applied last; Mid before any apply.
  static ThreeTier Current() { return run().current; }
  // Raised after every apply with the new tier.
  static std::vector<std::function<void(ThreeTier)>>& OnTierChanged() { return run().onTierChanged; }

  void ApplyTier(ThreeTier tier);
  // Applies through the first bootstrap of the loaded scenes.
  static void ForceTier(ThreeTier tier);

  static ThreeTier StepDown(ThreeTier t);
  static ThreeTier StepUp(ThreeTier t);

  void awake() override;
  void update() override;

  // Watchdog state, readable for inspection.
  float belowTimer = 0.0f;  // slow windows in a row
  float aboveTimer = 0.0f;  // fast windows in a row
  float lastChangeTime = 0.0f;  // real seconds since start-up of the last shift
  int frameCount = 0;
  float timeAccum = 0.0f;  // real seconds of the current window

 private:
  ThreeTier ResolveInitialTier() const;
  static std::optional<ThreeTier> TryGetCmdArgTier();
  ThreeTier LoadSavedOrDetect() const;
  const BuiltInQuality3Profile* GetProfile(ThreeTier tier) const;
  void TryShift(int delta);

  struct Run {
    ThreeTier current = ThreeTier::Mid;
    std::vector<std::function<void(ThreeTier)>> onTierChanged;
  };
  // The current engine's.
  static Run& run();
};

}  // namespace Drelmark
