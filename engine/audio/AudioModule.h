#pragma once
// Owns the sound device and moves every sound once per frame (after
// lateUpdate), on the unscaled clock: each source takes its position from its
// transform, the listener's volume and pause are applied, and the loopback
// device renders the frame's share of the mix. All sound is paused while the
// application is not focused.

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

class AudioModule : public EngineModule {
 public:
  // wantOutput: try the default output device first (windowed runs); the
  // loopback device otherwise or when it does not open. Resets the listener's
  // volume to 1 and its pause.
  explicit AudioModule(bool wantOutput);
  ~AudioModule() override;

  AudioDevice& device() { return *device_; }
  const AudioDevice& device() const { return *device_; }
  AudioDeviceKind deviceKind() const { return device_->kind(); }
  float lastMixRms() const { return device_->lastMixRms(); }
  float lastMixPeak() const { return device_->lastMixPeak(); }
  int playingVoices() const { return device_->playingVoices(); }
  int maxPlayingVoices() const { return maxPlaying_; }

  // Moves the sounds on by dt seconds (render() does it with the frame's
  // unscaled delta time).
  void update(double dt);

  void render() override;
  void report(nlohmann::json& out) override;

 private:
  std::shared_ptr<AudioDevice> device_;
  int maxPlaying_ = 0;
};

// Adds the audio module to the engine: the output device unless headless.
AudioModule* installAudio(Engine& engine, bool headless);

}  // namespace engine
