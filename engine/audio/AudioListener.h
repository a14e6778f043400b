#pragma once
// The ear: sounds are heard from its object's position and orientation. The
// first enabled listener is used; with none, the ear sits at the origin
// looking down +z. The global volume and pause apply to every sound.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  ~AudioListener() override;

  // Volume of the whole mix, 0..1 (clamped). Kept across scenes.
  static void setVolume(float volume);
  static float volume();
  // Holds every sound where it is; sources keep reporting that they play.
  static void setPaused(bool paused);
  static bool paused();

  void onEnable() override;
  void onDisable() override;
  std::unique_ptr<Component> clone() const override;

  // The listener in use, or null.
  static AudioListener* active();

 private:
  void unregister();
};

}  // namespace engine
