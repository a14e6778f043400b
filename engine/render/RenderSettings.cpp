#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace engine {

RenderSettings& RenderSettings::current() {
  static RenderSettings s;
  return s;
}

void RenderSettings::reset() { current() = RenderSettings{}; }

}  // namespace engine
