#pragma once
// The device-tier settings stored with the game, and the tier component the
// scenes that adapt to the device carry.

#include <memory>

#include "game/settings/DeviceQuality3Config.h"

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kDeviceTierName = "Device Tier";

// The three profiles, cheapest to dearest, with the stock detection and
// watchdog limits.
std::shared_ptr<const Drelmark::DeviceQuality3Config> deviceTierConfig();

// The tier component on its own object. Build it before anything else of a
// scene: it applies the tier when it is created, ahead of every start.
engine::GameObject* addDeviceTier();

}  // namespace content
