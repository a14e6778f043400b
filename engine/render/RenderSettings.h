#pragma once
// Scene-wide drawing settings: the sky material, fog and ambient light. A
// scene builder sets them; they return to the defaults when a scene unloads.

#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  // Drawn behind everything by cameras that clear with the sky; without one
  // they clear with their background colour.
  std::shared_ptr<Material> skybox;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;   // metres, linear fog
  float fogEndDistance = 300.0f;   // metres, linear fog
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

  // The current engine's.
  static RenderSettings& current();
  static void reset();
};

}  // namespace engine
