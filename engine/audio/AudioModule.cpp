/*
 * Drives the sound device once per frame. Each update places the enabled sources relative to the
 * ear, hands the listener's volume and pause to the device, and only then advances it, so the mix
 * of this step already uses the new positions and gains.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioModule::AudioModule(bool wantOutput) : device_(AudioDevice::open(wantOutput)) {
  AudioListener::setVolume(1.0f);
  AudioListener::setPaused(false);
  AudioDevice::setCurrent(device_);
}

AudioModule::~AudioModule() {
  // Clears the current device only if it is still this module's own, so one set later by someone
  // else stays in place.
  if (AudioDevice::current() == device_) AudioDevice::setCurrent(nullptr);
}

void AudioModule::update(double dt) {
  Vector3 earPosition;
  Quaternion earRotation = Quaternion::identity();
  if (AudioListener* ear = AudioListener::active()) {
    earPosition = ear->transform().position();
    earRotation = ear->transform().rotation();
  }
  // A copy: nothing here should enable or disable a source, but be safe.
  thread_local std::vector<AudioSource*> sources;  // kept for its storage
  sources.assign(AudioSource::enabledSources().begin(), AudioSource::enabledSources().end());
  for (AudioSource* s : sources) s->syncToListener(earPosition, earRotation);
  device_->setMasterGain(AudioListener::volume());
  // Losing focus leaves the listener's own flag untouched, so a pause it asked for still holds
  // when focus returns.
  device_->setAllPaused(AudioListener::paused() || !Application::isFocused());
  device_->advance(dt);
  // Counted after the advance, so voices that ended in this step are left out.
  maxPlaying_ = std::max(maxPlaying_, device_->playingVoices());
}

void AudioModule::render() { update(Time::unscaledDeltaTime()); }

void AudioModule::report(nlohmann::json& out) {
  // The cast keeps fractions of a second: 22050 frames give 0.5.
  out["audio"] = {
      {"device", toString(device_->kind())},
      {"playingVoices", device_->playingVoices()},
      {"maxPlayingVoices", maxPlaying_},
      {"voices", device_->voiceCount()},
      {"renderedSeconds",
       static_cast<double>(device_->framesRendered()) / AudioDevice::kMixFrequency},
  };
}

AudioModule* installAudio(Engine& engine, bool headless) {
  return engine.addModule(std::make_unique<AudioModule>(!headless));
}

}  // namespace engine
