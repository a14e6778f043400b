/*
 * Pushes one colour into a shader global at start and on request; update clears the request flag,
 * so one request causes a single write.
 */
#include "game/racing/vehicle/Imposter_Exposure.h"

#include "engine/render/Material.h"

namespace game {

void Imposter_Exposure::Apply_Imposter_Exposure(const engine::Color& c) {
  engine::Shader::setGlobalColor(kImposterColorName, c);
}

void Imposter_Exposure::start() { engine::Shader::setGlobalColor(kImposterColorName, color); }

void Imposter_Exposure::update() {
  if (!apply) return;
  engine::Shader::setGlobalColor(kImposterColorName, color);
  apply = false;
}

}  // namespace game
