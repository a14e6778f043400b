/*
 * Fetches the settings held by engineState and resets them in place by assigning a
 * default-constructed value.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace engine {

RenderSettings& RenderSettings::current() { return engineState<RenderSettings>(); }

void RenderSettings::reset() { current() = RenderSettings{}; }

}  // namespace engine
