#pragma once
// The three device tiers and the quality profile each one applies.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/QualitySettings.h"

namespace Drelmark {

enum class ThreeTier : int { Low = 0, Mid = 1, High = 2 };
enum class TierOverride : int { Auto = -1, Low = 0, Mid = 1, High = 2 };

// Values as created; the config asset sets its own. Clamps are applied when
// the profile is applied, not here.
struct BuiltInQuality3Profile {
  std::string id = "Mid";  // label only
  int qualityIndex = 1;    // engine quality level; ignored when undefined
  int antiAliasing = 0;    // MSAA samples, 0..4
  float lodBias = 1.0f;
  int masterTextureLimit = 0;  // mip levels skipped, 0..2
  int pixelLightCount = 1;     // at least 0
  int shadowCascades = 0;      // 0..4
  int shadowDistance = 40;     // metres, 0..150
  engine::ShadowResolution shadowResolution = engine::ShadowResolution::Medium;
  engine::AnisotropicFiltering anisotropic = engine::AnisotropicFiltering::Disable;
  bool softParticles = false;
  bool realtimeReflectionProbes = false;
  bool streamingMipmaps = true;
  float streamingMipBudgetMB = 96.0f;  // MB
  engine::SkinWeights skinWeights = engine::SkinWeights::TwoBones;
  bool enablePostFX = true;
  // Switched active or inactive with enablePostFX; gone objects are skipped.
  std::vector<engine::Ref<engine::GameObject>> postFxRoots;
};

}  // namespace Drelmark
