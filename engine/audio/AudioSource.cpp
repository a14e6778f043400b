/*
 * Turns play requests on a source into voices of the current sound device. The main clip reuses
 * one voice, while each one-shot gets its own, destroyed when it is found to have ended. Setters
 * store their value, and those that affect running sound also push it to the voices held. The
 * module calls syncToListener() before it advances the device, which refreshes distance gain and
 * direction. The device is held weakly, so a source outlives it without keeping it open.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<AudioSource*>& registry() {
  static std::vector<AudioSource*> r;
  return r;
}

void unregisterSource(AudioSource* s) {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), s), r.end());
}

// NaN fails the comparison and yields 0.
float clamp01(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  unregisterSource(this);
  releaseVoices();
}

const std::vector<AudioSource*>& AudioSource::enabledSources() { return registry(); }

float AudioSource::distanceGain(float distance, float minDistance, float maxDistance) {
  // The floor on lo avoids dividing by zero when minDistance is 0, and hi is raised to at least lo
  // because std::clamp needs ordered bounds. With distances 1 and 500, a listener at 4 m gets 1/4
  // = 0.25, and one at 1000 m gets 1/500 = 0.002. A distance that is not finite counts as hi, the
  // quietest case.
  const float lo = std::max(minDistance, 1e-3f);
  const float hi = std::max(maxDistance, lo);
  const float d = std::clamp(std::isfinite(distance) ? distance : hi, lo, hi);
  return lo / d;
}

AudioDevice* AudioSource::device() {
  std::shared_ptr<AudioDevice> current = AudioDevice::current();
  std::shared_ptr<AudioDevice> mine = device_.lock();
  // Also true on first use, when device_ is still empty. Handles belong to one device, so they
  // must be dropped before device_ is switched: releaseVoices() frees them through the old device
  // if that still exists.
  if (mine != current) {
    // The module changed (or went away): voices of the old device are lost.
    releaseVoices();
    device_ = current;
  }
  return current.get();  // the module or the fallback keeps it alive
}

void AudioSource::releaseVoices() {
  if (auto d = device_.lock()) {
    d->destroyVoice(main_);
    for (const Shot& s : shots_) d->destroyVoice(s.voice);
  }
  // Cleared even when the device is gone, so no stale handle is later used on another device.
  main_ = {};
  shots_.clear();
  paused_ = false;
}

float AudioSource::baseGain() const { return mute_ ? 0.0f : volume_; }

void AudioSource::pushSettings(VoiceHandle v, float gainScale) {
  auto d = device_.lock();
  // Without a device the stored settings simply wait: play() and playOneShot() push them once a
  // voice exists.
  if (!d) return;
  d->setGain(v, baseGain() * gainScale * distanceGain_);
  d->setPitch(v, pitch_);
  d->setDirection(v, direction_);
}

void AudioSource::setClip(AudioClipPtr clip) {
  // Setting the same clip again leaves the sound running. One-shots are unaffected either way.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (auto d = device_.lock()) d->stop(main_);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (auto d = device_.lock()) d->setLoop(main_, loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  pushSettings(main_, 1.0f);
  for (const Shot& s : shots_) pushSettings(s.voice, s.scale);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = pitch > AudioDevice::kMinPitch ? std::min(pitch, AudioDevice::kMaxPitch)
                                          : AudioDevice::kMinPitch;
  pushSettings(main_, 1.0f);
  for (const Shot& s : shots_) pushSettings(s.voice, s.scale);
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  pushSettings(main_, 1.0f);
  for (const Shot& s : shots_) pushSettings(s.voice, s.scale);
}

void AudioSource::setSpatialBlend(float blend) { spatialBlend_ = clamp01(blend); }

void AudioSource::setMinDistance(float metres) {
  minDistance_ = std::isfinite(metres) ? std::max(metres, 0.0f) : minDistance_;
}

void AudioSource::setMaxDistance(float metres) {
  maxDistance_ = std::isfinite(metres) ? std::max(metres, 0.0f) : maxDistance_;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    log::warning("Cannot play a disabled audio source", this);
    return;
  }
  if (!clip_) {
    log::warning("Audio source has no clip to play", this);
    return;
  }
  AudioDevice* d = device();
  // The voice is created on the first play() and reused afterwards, so replaying restarts the clip
  // instead of layering a second copy.
  if (main_.isNull() || !d->isValid(main_)) main_ = d->createVoice();
  d->setLoop(main_, loop_);
  pushSettings(main_, 1.0f);
  d->play(main_, clip_);
  // The pause flag covers the whole source, so starting the main clip also resumes one-shots that
  // were held with it.
  if (paused_) {
    for (const Shot& s : shots_) d->setPaused(s.voice, false);
    paused_ = false;
  }
}

void AudioSource::stop() {
  auto d = device_.lock();
  if (!d) return;
  // The main voice is kept for the next play(), while one-shot voices are destroyed because
  // nothing reuses them.
  d->stop(main_);
  for (const Shot& s : shots_) d->destroyVoice(s.voice);
  shots_.clear();
  paused_ = false;
}

void AudioSource::pause() {
  auto d = device_.lock();
  if (!d) return;
  paused_ = true;
  d->setPaused(main_, true);
  for (const Shot& s : shots_) d->setPaused(s.voice, true);
}

void AudioSource::unPause() {
  auto d = device_.lock();
  if (!d || !paused_) return;
  paused_ = false;
  d->setPaused(main_, false);
  for (const Shot& s : shots_) d->setPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
  auto d = device_.lock();
  return d && d->isPlaying(main_);
}

float AudioSource::time() const {
  auto d = device_.lock();
  return d ? static_cast<float>(d->time(main_)) : 0.0f;
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    log::warning("Cannot play a disabled audio source", this);
    return;
  }
  if (!clip) {
    log::warning("Audio source was given no clip to play once", this);
    return;
  }
  AudioDevice* d = device();
  // Ended shots are removed first, so they don't count towards the limit. New shots go to the
  // back, which makes the front the oldest: with eight still active, a ninth cuts off the first.
  pruneOneShots();
  if (static_cast<int>(shots_.size()) >= kMaxOneShots) {
    d->destroyVoice(shots_.front().voice);
    shots_.erase(shots_.begin());
  }
  Shot shot{d->createVoice(), clamp01(volumeScale)};
  pushSettings(shot.voice, shot.scale);
  d->play(shot.voice, clip);
  shots_.push_back(shot);
}

int AudioSource::oneShotCount() const {
  auto d = device_.lock();
  if (!d) return 0;
  return static_cast<int>(std::count_if(shots_.begin(), shots_.end(),
                                        [&](const Shot& s) { return d->isActive(s.voice); }));
}

void AudioSource::pruneOneShots() {
  auto d = device_.lock();
  if (!d) {
    shots_.clear();
    return;
  }
  std::erase_if(shots_, [&](const Shot& s) {
    if (d->isActive(s.voice)) return false;
    d->destroyVoice(s.voice);
    return true;
  });
}

void AudioSource::syncToListener(const Vector3& earPosition, const Quaternion& earRotation) {
  // Pruning comes first so that finished one-shots don't make an idle source look busy below.
  pruneOneShots();
  auto d = device_.lock();
  // Idle sources are brought up to date when they start (before the next mix).
  if (!d || (!d->isActive(main_) && shots_.empty())) return;
  // Undoing the ear's rotation turns the world offset into the ear's own frame, which
  // setDirection() expects.
  const Vector3 offset = Quaternion::inverse(earRotation) * (transform().position() - earPosition);
  const float far = distanceGain(offset.magnitude(), minDistance_, maxDistance_);
  // Blends between full gain and the distance gain: far = 0.25 at blend 0.5 gives 1 - 0.75 * 0.5 =
  // 0.625. At blend 0 distance has no effect.
  distanceGain_ = 1.0f + (far - 1.0f) * spatialBlend_;
  direction_ = spatialBlend_ > 0.0f ? offset.normalized() : Vector3{};
  pushSettings(main_, 1.0f);
  for (const Shot& s : shots_) pushSettings(s.voice, s.scale);
}

void AudioSource::onEnable() {
  auto& r = registry();
  // Registered once at most, so the module syncs a source once per frame.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
  stop();
  unregisterSource(this);
}

void AudioSource::onDestroy() {
  unregisterSource(this);
  releaseVoices();
}

std::unique_ptr<Component> AudioSource::clone() const {
  // Only settings are copied. Voices, pause state and the last sync stay behind, since two sources
  // sharing a voice handle would stop and retune each other's sound.
  auto c = std::make_unique<AudioSource>();
  c->clip_ = clip_;
  c->loop_ = loop_;
  c->volume_ = volume_;
  c->pitch_ = pitch_;
  c->mute_ = mute_;
  c->spatialBlend_ = spatialBlend_;
  c->minDistance_ = minDistance_;
  c->maxDistance_ = maxDistance_;
  c->playOnAwake_ = playOnAwake_;
  return c;
}

}  // namespace engine
