#pragma once
// Quality levels 0 to 4 and the settings the current one holds (engine
// state: a new engine starts at level 3, "High"). Switching a level loads its
// preset; the setters then adjust single settings. The renderer follows anti-aliasing samples, shadows (kind, distance and map
// resolution), anisotropic filtering, pixel light count, vertical sync and
// the texture mip limit; the other settings are kept for the game to read.

#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class SkinWeights { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

struct QualityLevel {
  std::string name;
  int antiAliasing = 0;  // MSAA samples: 0, 2, 4 or 8
  float lodBias = 1.0f;
  int masterTextureLimit = 0;  // mip levels skipped
  int pixelLightCount = 1;
  ShadowQuality shadows = ShadowQuality::All;
  int shadowCascades = 1;
  float shadowDistance = 40.0f;  // metres
  ShadowResolution shadowResolution = ShadowResolution::Medium;
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
  bool softParticles = false;
  bool realtimeReflectionProbes = false;
  bool streamingMipmapsActive = false;
  float streamingMipmapsMemoryBudget = 512.0f;  // MB
  SkinWeights skinWeights = SkinWeights::TwoBones;
  int vSyncCount = 0;
};

namespace QualitySettings {

inline constexpr int kLevelCount = 5;

// "Very Low", "Low", "Medium", "High", "Very High".
const std::vector<std::string>& names();
int getQualityLevel();
// Loads a level's preset; a level outside 0..4 logs a warning and takes the
// nearest one. applyExpensiveChanges also re-applies anti-aliasing and sync at
// once (otherwise they follow at the next frame all the same here).
void setQualityLevel(int level, bool applyExpensiveChanges = true);
// The preset of a level (for inspection), or the current one when out of range.
const QualityLevel& preset(int level);
// What is in force now.
const QualityLevel& current();

int antiAliasing();
// Rounded down to 0, 2, 4 or 8.
void setAntiAliasing(int samples);
float lodBias();
void setLodBias(float v);
int masterTextureLimit();
void setMasterTextureLimit(int v);
int pixelLightCount();
void setPixelLightCount(int v);
ShadowQuality shadows();
void setShadows(ShadowQuality q);
int shadowCascades();
void setShadowCascades(int n);
float shadowDistance();
void setShadowDistance(float metres);
ShadowResolution shadowResolution();
void setShadowResolution(ShadowResolution r);
AnisotropicFiltering anisotropicFiltering();
void setAnisotropicFiltering(AnisotropicFiltering a);
bool softParticles();
void setSoftParticles(bool on);
bool realtimeReflectionProbes();
void setRealtimeReflectionProbes(bool on);
bool streamingMipmapsActive();
void setStreamingMipmapsActive(bool on);
float streamingMipmapsMemoryBudget();
void setStreamingMipmapsMemoryBudget(float mb);
SkinWeights skinWeights();
void setSkinWeights(SkinWeights w);
// The same value as Device::vSyncCount.
int vSyncCount();
void setVSyncCount(int n);

}  // namespace QualitySettings

}  // namespace engine
