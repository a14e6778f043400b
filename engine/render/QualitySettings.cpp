/*
 * Holds five read-only presets and, in the engine state, one editable copy of the chosen preset.
 * setQualityLevel() replaces the whole copy, so single changes made by the setters last only until
 * the next switch; they leave the level number as it is. Vertical sync is the exception: its live
 * value sits in Device and is read and written there. RenderModule reads the values it uses anew
 * each frame, so a change shows at the next one.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::QualitySettings {

namespace {

std::array<QualityLevel, kLevelCount> makePresets() {
  std::array<QualityLevel, kLevelCount> p;
  // The values match the members of QualityLevel by position, so a member inserted there shifts
  // the meaning of those after it.
  p[0] = {"Very Low", 0, 0.3f, 1, 0, ShadowQuality::Disable, 1, 15.0f, ShadowResolution::Low,
          AnisotropicFiltering::Disable, false, false, false, 512.0f, SkinWeights::OneBone, 0};
  p[1] = {"Low", 0, 0.4f, 0, 0, ShadowQuality::Disable, 1, 20.0f, ShadowResolution::Low,
          AnisotropicFiltering::Disable, false, false, false, 512.0f, SkinWeights::TwoBones, 0};
  p[2] = {"Medium", 0, 0.7f, 0, 1, ShadowQuality::HardOnly, 1, 20.0f, ShadowResolution::Low,
          AnisotropicFiltering::Enable, false, false, false, 512.0f, SkinWeights::TwoBones, 0};
  p[3] = {"High", 2, 1.0f, 0, 2, ShadowQuality::All, 2, 40.0f, ShadowResolution::Medium,
          AnisotropicFiltering::Enable, false, true, false, 512.0f, SkinWeights::TwoBones, 0};
  // Each level costs more than the one below. None forces anisotropic
  // filtering: on a software rasteriser (headless runs, CI) a forced 9x takes
  // minutes a frame, where 4x MSAA and a 2048 shadow map stay well under one
  // second.
  p[4] = {"Very High", 4, 1.5f, 0, 3, ShadowQuality::All, 2, 70.0f, ShadowResolution::High,
          AnisotropicFiltering::Enable, true, true, false, 512.0f, SkinWeights::FourBones, 0};
  return p;
}

const std::array<QualityLevel, kLevelCount>& presets() {
  // Built on first use, so State's initialiser can call this no matter which file's statics are
  // set up first.
  static const auto p = makePresets();
  return p;
}

// Engine state.
struct State {
  // level and now must start from the same preset.
  int level = 3;
  QualityLevel now = presets()[3];
};

State& state() { return engineState<State>(); }

}  // namespace

const std::vector<std::string>& names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> v;
    for (auto& p : presets()) v.push_back(p.name);
    return v;
  }();
  return n;
}

int getQualityLevel() { return state().level; }

void setQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  if (level < 0 || level >= kLevelCount) {
    // Out-of-range requests are clamped before they index the table: -3 becomes 0 and 9 becomes 4.
    const int nearest = level < 0 ? 0 : kLevelCount - 1;
    log::warning("Quality level " + std::to_string(level) + " does not exist (0 to " +
                 std::to_string(kLevelCount - 1) + "): level " + std::to_string(nearest) + " is used");
    level = nearest;
  }
  State& s = state();
  s.level = level;
  // Copies the preset, so later setters leave the table untouched.
  s.now = presets()[static_cast<std::size_t>(level)];
  Device::setVSyncCount(s.now.vSyncCount);
}

const QualityLevel& preset(int level) {
  // This hands out the live settings by reference, so what the caller holds changes with later
  // setters, unlike a reference to a preset.
  if (level < 0 || level >= kLevelCount) return state().now;
  return presets()[static_cast<std::size_t>(level)];
}

const QualityLevel& current() {
  // setVSyncCount() writes to Device alone, so the copy is refreshed here before it is handed out.
  state().now.vSyncCount = Device::vSyncCount();
  return state().now;
}

int antiAliasing() { return state().now.antiAliasing; }
void setAntiAliasing(int samples) {
  // Tested from the top down: 6 gives 4, 3 gives 2, and 1 or a negative count gives 0.
  int s = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
  state().now.antiAliasing = s;
}
float lodBias() { return state().now.lodBias; }
void setLodBias(float v) { state().now.lodBias = std::max(v, 0.0f); }
int masterTextureLimit() { return state().now.masterTextureLimit; }
void setMasterTextureLimit(int v) { state().now.masterTextureLimit = std::max(v, 0); }
int pixelLightCount() { return state().now.pixelLightCount; }
// The floor at 0 matters to pickLights(), which takes the count as an upper limit and stores the
// result unsigned.
void setPixelLightCount(int v) { state().now.pixelLightCount = std::max(v, 0); }
ShadowQuality shadows() { return state().now.shadows; }
void setShadows(ShadowQuality q) { state().now.shadows = q; }
int shadowCascades() { return state().now.shadowCascades; }
void setShadowCascades(int n) { state().now.shadowCascades = std::clamp(n, 0, 4); }
float shadowDistance() { return state().now.shadowDistance; }
// A distance of 0 turns shadows off in RenderModule::render(), whatever the shadow quality says.
void setShadowDistance(float m) { state().now.shadowDistance = std::max(m, 0.0f); }
ShadowResolution shadowResolution() { return state().now.shadowResolution; }
void setShadowResolution(ShadowResolution r) { state().now.shadowResolution = r; }
AnisotropicFiltering anisotropicFiltering() { return state().now.anisotropicFiltering; }
void setAnisotropicFiltering(AnisotropicFiltering a) { state().now.anisotropicFiltering = a; }
bool softParticles() { return state().now.softParticles; }
void setSoftParticles(bool on) { state().now.softParticles = on; }
bool realtimeReflectionProbes() { return state().now.realtimeReflectionProbes; }
void setRealtimeReflectionProbes(bool on) { state().now.realtimeReflectionProbes = on; }
bool streamingMipmapsActive() { return state().now.streamingMipmapsActive; }
void setStreamingMipmapsActive(bool on) { state().now.streamingMipmapsActive = on; }
float streamingMipmapsMemoryBudget() { return state().now.streamingMipmapsMemoryBudget; }
void setStreamingMipmapsMemoryBudget(float mb) { state().now.streamingMipmapsMemoryBudget = std::max(mb, 0.0f); }
SkinWeights skinWeights() { return state().now.skinWeights; }
void setSkinWeights(SkinWeights w) { state().now.skinWeights = w; }
int vSyncCount() { return Device::vSyncCount(); }
void setVSyncCount(int n) { Device::setVSyncCount(std::clamp(n, 0, 4)); }

}  // namespace engine::QualitySettings
