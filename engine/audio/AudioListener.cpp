/*
 * Keeps the mix volume, the pause flag and the list of enabled listeners in one engine-wide state
 * that the static calls share. Enabling appends a listener, while disabling or destroying removes
 * it, so the list holds no dead pointers and its front is the ear in use.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Engine state.
struct ListenerState {
  float volume = 1.0f;
  bool paused = false;
  std::vector<AudioListener*> enabled;  // in order of enabling
};

ListenerState& state() { return engineState<ListenerState>(); }

}  // namespace

AudioListener::~AudioListener() { unregister(); }

void AudioListener::setVolume(float volume) {
  // NaN fails the comparison and becomes 0, as negative values do.
  state().volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}
float AudioListener::volume() { return state().volume; }
void AudioListener::setPaused(bool paused) { state().paused = paused; }
bool AudioListener::paused() { return state().paused; }

AudioListener* AudioListener::active() {
  auto& e = state().enabled;
  // Once the front listener leaves, the one enabled next takes over.
  return e.empty() ? nullptr : e.front();
}

void AudioListener::onEnable() {
  auto& e = state().enabled;
  if (std::find(e.begin(), e.end(), this) == e.end()) e.push_back(this);
}

void AudioListener::onDisable() { unregister(); }

void AudioListener::unregister() {
  auto& e = state().enabled;
  e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

std::unique_ptr<Component> AudioListener::clone() const { return std::make_unique<AudioListener>(); }

}  // namespace engine
