#pragma once
// The proving ground's nitro: the player's car gets its nitro meter with a
// roaring sound and a blue flame out of the tail pipe, granted from the start
// (there is no race to start it); the scene gets the nitro component and its
// HUD. Keyboard play shows a meter bar at the top centre (Left Shift boosts);
// the mobile screen shows a round NITRO button ringed by its meter on the
// right, above the pedals.

namespace engine {
class GameObject;
}

namespace content {

// Call after the player's car and the race controls are built.
void addProvingGroundNitro(engine::GameObject* playerCar);

// Names of the nitro's parts, for tests and for a look in a screenshot.
inline constexpr const char* kNitroName = "Nitro";
inline constexpr const char* kNitroMobileName = "Nitro Mobile";
inline constexpr const char* kNitroPcName = "Nitro PC";
inline constexpr const char* kNitroButtonName = "Nitro Button";
inline constexpr const char* kNitroMeterMobileName = "Nitro Meter Mobile";
inline constexpr const char* kNitroMeterPcName = "Nitro Meter PC";
inline constexpr const char* kNitroFlameName = "Nitro Flame";

}  // namespace content
