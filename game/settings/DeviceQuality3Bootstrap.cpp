/*
 * Picks a quality tier at awake, pushes its profile into the engine and then watches the frame
 * rate. awake() needs a config: it resolves the tier from the command line, a simulated tier, the
 * saved one or the hardware, in that order, and hands it to ApplyTier(), through which later
 * changes pass too. update() counts frames over windows of about a second and lets TryShift() move
 * one tier when enough slow or fast windows follow each other.
 */
#include "game/settings/DeviceQuality3Bootstrap.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/QualitySettings.h"

namespace Drelmark {

DeviceQuality3Bootstrap::Run& DeviceQuality3Bootstrap::run() { return engine::engineState<Run>(); }

namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Wide, so that a step from a damaged saved tier such as INT_MAX cannot overflow.
ThreeTier clampTier(long long t) { return static_cast<ThreeTier>(std::clamp(t, 0LL, 2LL)); }
// At the ends the tier stays put: a step up from High is High again, which TryShift() recognises
// as no change.
ThreeTier stepped(ThreeTier t, int delta) { return clampTier(static_cast<long long>(t) + delta); }

}  // namespace

ThreeTier DeviceQuality3Bootstrap::StepDown(ThreeTier t) {
  return stepped(t, -1);
}

ThreeTier DeviceQuality3Bootstrap::StepUp(ThreeTier t) {
  return stepped(t, +1);
}

void DeviceQuality3Bootstrap::awake() {
  if (!config) {
    engine::log::error("DeviceQuality3Bootstrap: Missing config", this);
    // update() reads config without a check, so it must not run without one.
    setEnabled(false);
    return;
  }
  // Frame pacing comes from the target rate, not the display.
  engine::QualitySettings::setVSyncCount(0);
  engine::Application::setTargetFrameRate(std::max(30, config->targetFPS));
  ApplyTier(ResolveInitialTier());
}

ThreeTier DeviceQuality3Bootstrap::ResolveInitialTier() const {
  if (config->allowCommandLineOverride) {
    if (auto t = TryGetCmdArgTier()) return *t;
  }
  if (config->simulateTier == TierOverride::Auto) return LoadSavedOrDetect();
  // A simulation confined to the editor is ignored elsewhere, where the saved or detected tier
  // applies.
  if (config->editorOnlySimulation) {
    return engine::Application::isEditor() ? static_cast<ThreeTier>(config->simulateTier)
                                           : LoadSavedOrDetect();
  }
  return static_cast<ThreeTier>(config->simulateTier);
}

std::optional<ThreeTier> DeviceQuality3Bootstrap::TryGetCmdArgTier() {
  constexpr std::string_view kPrefix = "-dq3=";
  for (const std::string& arg : engine::Application::commandLineArgs()) {
    const std::string a = lower(arg);
    if (a.rfind(kPrefix, 0) != 0) continue;
    const std::string value = a.substr(kPrefix.size());
    if (value == "low") return ThreeTier::Low;
    if (value == "mid" || value == "medium") return ThreeTier::Mid;
    if (value == "high") return ThreeTier::High;
    // Ends the search, so later arguments do not count, and resolution goes on as though none had
    // been given.
    if (value == "auto") return std::nullopt;
    // Unknown values are skipped so a later argument can still decide.
  }
  return std::nullopt;
}

ThreeTier DeviceQuality3Bootstrap::LoadSavedOrDetect() const {
  // A stored tier wins over detection, including one the watchdog reached in an earlier run. It is
  // not range-checked here; GetProfile() treats an odd value as Mid.
  if (engine::SavedPrefs::hasKey(PrefKey))
    return static_cast<ThreeTier>(engine::SavedPrefs::getInt(PrefKey));

  const engine::DeviceFacts& d = engine::Device::facts();
  const DeviceQuality3Config& c = *config;

  // With the default thresholds, 4000 MB gives 1 (Mid); 5 cores or fewer then lower it to 0, and a
  // weak GPU leaves it there.
  int tier = d.systemMemoryMB < c.lowMemThresholdMB   ? 0
             : d.systemMemoryMB < c.midMemThresholdMB ? 1
                                                      : 2;
  if (d.processorCount <= c.lowCpuCores) tier = std::max(0, tier - 1);

  const std::string gpu = lower(d.graphicsDeviceName);
  const bool weakVram =
      c.checkGpuMem && d.graphicsMemoryMB >= 1 && d.graphicsMemoryMB < c.weakVramMB;
  const bool weakName = gpu.find("adreno 6 1") != std::string::npos ||
                        gpu.find("mali-g52") != std::string::npos ||
                        gpu.find("mali-t") != std::string::npos;
  // Both signs together still cost a single tier.
  if (weakVram || weakName) tier = std::max(0, tier - 1);
  return static_cast<ThreeTier>(tier);
}

// Falls back to another profile when the tier's own is absent, Low trying Mid before High; null
// means none is set. The pointer leads into config and is valid only while that lives.
const BuiltInQuality3Profile* DeviceQuality3Bootstrap::GetProfile(ThreeTier tier) const {
  const DeviceQuality3Config& c = *config;
  auto pick = [](const std::optional<BuiltInQuality3Profile>& a,
                 const std::optional<BuiltInQuality3Profile>& b,
                 const std::optional<BuiltInQuality3Profile>& d) -> const BuiltInQuality3Profile* {
    if (a) return &*a;
    if (b) return &*b;
    if (d) return &*d;
    return nullptr;
  };
  switch (tier) {
    case ThreeTier::High:
      return pick(c.high, c.mid, c.low);
    case ThreeTier::Low:
      return pick(c.low, c.mid, c.high);
    default:  // Mid, and whatever a damaged store holds
      return pick(c.mid, c.high, c.low);
  }
}

void DeviceQuality3Bootstrap::ApplyTier(ThreeTier tier) {
  namespace QS = engine::QualitySettings;
  // Set before the early returns, so Current() reports the requested tier even when there is no
  // profile to apply; in that case nothing is saved and no handler is called.
  run().current = tier;
  if (!config) return;
  const BuiltInQuality3Profile* p = GetProfile(tier);
  if (!p) return;

  const int levels = static_cast<int>(QS::names().size());
  // The level goes first so that the profile's single settings below have the last word. An index
  // outside the engine's list leaves the level as it is.
  if (p->qualityIndex >= 0 && p->qualityIndex < levels) QS::setQualityLevel(p->qualityIndex, true);
  QS::setAntiAliasing(std::clamp(p->antiAliasing, 0, 4));
  QS::setLodBias(p->lodBias);
  QS::setMasterTextureLimit(std::clamp(p->masterTextureLimit, 0, 2));
  QS::setPixelLightCount(std::max(0, p->pixelLightCount));
  QS::setShadowCascades(std::clamp(p->shadowCascades, 0, 4));
  QS::setShadowDistance(static_cast<float>(std::clamp(p->shadowDistance, 0, 150)));
  QS::setShadowResolution(p->shadowResolution);
  QS::setAnisotropicFiltering(p->anisotropic);
  QS::setSoftParticles(p->softParticles);
  QS::setRealtimeReflectionProbes(p->realtimeReflectionProbes);
  QS::setStreamingMipmapsActive(p->streamingMipmaps);
  QS::setStreamingMipmapsMemoryBudget(p->streamingMipBudgetMB);
  QS::setSkinWeights(p->skinWeights);

  for (const auto& root : p->postFxRoots)
    if (engine::GameObject* go = root.get()) go->setActive(p->enablePostFX);

  engine::SavedPrefs::setInt(PrefKey, static_cast<int>(tier));
  engine::SavedPrefs::flush();

  // Copy: a handler may subscribe or unsubscribe.
  const auto handlers = OnTierChanged();
  for (const auto& h : handlers)
    if (h) h(tier);
}

void DeviceQuality3Bootstrap::ForceTier(ThreeTier tier) {
  if (auto* b = engine::findObjectOfType<DeviceQuality3Bootstrap>()) {
    b->ApplyTier(tier);
    return;
  }
  engine::log::warning("[DQ3] No bootstrap found.");
}

void DeviceQuality3Bootstrap::update() {
  ++frameCount;
  // The whole real frame: the engine's capped step would hide a long hitch.
  timeAccum += engine::Time::realDeltaTime();
  if (timeAccum < 1.0f) return;

  // 50 frames in 1.0 s give 50 fps, slow at the default limit of 54; three such windows in a row
  // call for a step down.
  const float fps = static_cast<float>(frameCount) / timeAccum;
  frameCount = 0;
  timeAccum = 0.0f;

  // Windows inside the cooldown are measured and dropped, leaving both timers as they were.
  if (engine::Time::realtimeSinceStartup() - lastChangeTime < config->changeCooldown) return;

  if (fps < static_cast<float>(config->lowFps)) {
    aboveTimer = 0.0f;
    belowTimer += 1.0f;
    if (belowTimer >= config->lowSeconds) {
      TryShift(-1);
      belowTimer = 0.0f;
    }
  } else if (fps > static_cast<float>(config->highFps)) {
    belowTimer = 0.0f;
    aboveTimer += 1.0f;
    if (aboveTimer >= config->highSeconds) {
      TryShift(+1);
      aboveTimer = 0.0f;
    }
  } else {
    belowTimer = 0.0f;
    aboveTimer = 0.0f;
  }
}

void DeviceQuality3Bootstrap::TryShift(int delta) {
  const ThreeTier target = stepped(Current(), delta);
  // Already at the end of the scale: the profile is not applied again and no cooldown starts.
  if (target == Current()) return;
  // A simulated tier in force is held still; shifting needs simulation to be off, or confined to
  // the editor while running outside it.
  const bool mayShift =
      config->simulateTier == TierOverride::Auto ||
      (config->editorOnlySimulation && !engine::Application::isEditor());
  if (!mayShift) return;
  ApplyTier(target);
  lastChangeTime = engine::Time::realtimeSinceStartup();
}

}  // namespace Drelmark
