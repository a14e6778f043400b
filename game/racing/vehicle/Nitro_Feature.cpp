/*
 * Starts the car with its nitro particle emission off, whatever the scene set.
 */
#include "game/racing/vehicle/Nitro_Feature.h"

namespace game {

void Nitro_Feature::start() { setNitroParticles(nitroParticles, false); }

}  // namespace game
