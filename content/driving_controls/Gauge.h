#pragma once
// The player's gauge: a dark disc with the rev arc, tick marks and numbers
// along it, the needle, and over the needle the speed digits and the gear.
// Drawn under parent at a corner-relative place; the RPM component on the
// gauge's object drives it.

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kGaugeName = "Gauge";
inline constexpr const char* kRevArcName = "Rev Arc";
inline constexpr const char* kNeedleName = "Needle";
inline constexpr const char* kSpeedTextName = "Speed";
inline constexpr const char* kGearTextName = "Gear";

// A gauge size canvas units wide, anchored at anchor of parent, at position.
engine::GameObject* buildGauge(engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 position,
                               float size);

}  // namespace content
