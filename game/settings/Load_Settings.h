#pragma once
// The scene settings loader: applies the saved graphics and sound settings
// when its scene starts and offers the setters the settings screen calls to
// apply a change at once. It also carries the coin text format that every
// coin-showing screen uses.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Material;
}  // namespace engine

namespace game {

// What holds the race's position-marker switch (the race manager) takes it
// through this, so the loader needs no race code; the race links the
// settings, not the other way round.
class LocalPositionSwitch {
 public:
  virtual void setShowLocalPosition(bool show) = 0;

 protected:
  ~LocalPositionSwitch() = default;
};

class Load_Settings : public engine::Component {
 public:
  // Scene set-up; none of these is written by the loader.
  engine::Ref<engine::AudioSource> music;             // its volume follows "Music"
  std::shared_ptr<engine::Material> skyBox;           // the sky at quality levels 0 and 1
  std::vector<engine::Ref<engine::GameObject>> trees;  // hidden when "RenderTrees" is 0

  // Sets the engine's quality level, then every enabled camera's
  // anti-aliasing: 0-1 off, 2 temporal at High, 3-4 temporal at Very High;
  // other levels leave the cameras alone. Cameras without render data are
  // skipped.
  void Set_QualityLevel(int level);
  // The effect's active switch in the first post-processing volume's
  // profile; no volume or no such effect changes nothing.
  void Set_MotionBlur(bool enabled);
  void Set_DepthOfField(bool enabled);
  void Set_SSR(bool enabled);
  // For the music slider.
  void Update_MusicVolume(float volume);

  void start() override;

  // Compact coin text: below 1000 the plain integer; above, the value divided
  // by 1000 up to five times with the suffix "k", "M", "B", "T" or "Q" and at
  // most two decimals (1400 -> "1.4k", 999999 -> "1000k", 10^18 -> "1000Q").
  static std::string FormatCoinText(std::int64_t CoinTextValue);
  static std::string FormatCoinText(int CoinTextValue);
};

}  // namespace game
