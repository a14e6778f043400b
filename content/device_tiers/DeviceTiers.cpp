/*
 * Fills in three quality profiles, gathers them in one configuration and hands that to a bootstrap
 * component on a new object. The profile builders return plain values and share no state. The
 * configuration is built on the first request and then shared by later callers. Whatever is not
 * set here, in a profile or in the configuration, keeps the default of its type.
 */
#include "content/device_tiers/DeviceTiers.h"

#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "game/settings/DeviceQuality3Bootstrap.h"

namespace content {
namespace {

using Drelmark::BuiltInQuality3Profile;

// Every tier pays for less than the one above it: quality level, multisampling,
// shadows (none, near and coarse, farther and finer), lights, texture detail.
BuiltInQuality3Profile lowProfile() {
  BuiltInQuality3Profile p;
  p.id = "Low";
  p.qualityIndex = 0;
  p.antiAliasing = 0;
  p.lodBias = 0.3f;
  p.masterTextureLimit = 1;
  p.pixelLightCount = 0;
  p.shadowCascades = 0;
  p.shadowDistance = 0;  // the cars' blob shadows carry the look
  p.shadowResolution = engine::ShadowResolution::Low;
  p.anisotropic = engine::AnisotropicFiltering::Disable;
  p.softParticles = false;
  p.realtimeReflectionProbes = false;
  p.streamingMipmaps = true;
  p.streamingMipBudgetMB = 64.0f;
  p.skinWeights = engine::SkinWeights::OneBone;
  return p;
}

BuiltInQuality3Profile midProfile() {
  BuiltInQuality3Profile p;
  p.id = "Mid";
  // The tiers take quality levels 0, 2 and 4, so levels 1 and 3 belong to no tier.
  p.qualityIndex = 2;
  p.antiAliasing = 0;
  p.lodBias = 0.7f;
  p.masterTextureLimit = 0;
  p.pixelLightCount = 1;
  p.shadowCascades = 1;
  p.shadowDistance = 25;
  p.shadowResolution = engine::ShadowResolution::Low;
  p.anisotropic = engine::AnisotropicFiltering::Enable;
  p.softParticles = false;
  p.realtimeReflectionProbes = false;
  p.streamingMipmaps = true;
  p.streamingMipBudgetMB = 128.0f;
  p.skinWeights = engine::SkinWeights::TwoBones;
  return p;
}

BuiltInQuality3Profile highProfile() {
  BuiltInQuality3Profile p;
  p.id = "High";
  p.qualityIndex = 4;
  p.antiAliasing = 4;
  p.lodBias = 1.5f;
  p.masterTextureLimit = 0;
  p.pixelLightCount = 3;
  p.shadowCascades = 2;
  p.shadowDistance = 60;
  p.shadowResolution = engine::ShadowResolution::Medium;
  p.anisotropic = engine::AnisotropicFiltering::Enable;
  p.softParticles = true;
  p.realtimeReflectionProbes = true;
  p.streamingMipmaps = true;
  p.streamingMipBudgetMB = 256.0f;
  p.skinWeights = engine::SkinWeights::FourBones;
  return p;
}

}  // namespace

std::shared_ptr<const Drelmark::DeviceQuality3Config> deviceTierConfig() {
  // A function-local static is initialised once, even if threads race to the first call, so later
  // calls return the same object. It is held as pointer to const because a change through one
  // holder would show up for all the others.
  static const std::shared_ptr<const Drelmark::DeviceQuality3Config> config = [] {
    auto c = std::make_shared<Drelmark::DeviceQuality3Config>();
    c->low = lowProfile();
    c->mid = midProfile();
    c->high = highProfile();
    return c;
  }();
  return config;
}

engine::GameObject* addDeviceTier() {
  engine::GameObject* g = engine::GameObject::create(kDeviceTierName);
  g->addComponent<Drelmark::DeviceQuality3Bootstrap>(deviceTierConfig());
  return g;
}

}  // namespace content
