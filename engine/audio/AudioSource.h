#pragma once
// A sound emitter on a game object: one main clip (play, pause, stop, loop)
// and any number of overlapping one-shots. Its position comes from the
// object's transform every frame. Disabling it or deactivating its object
// stops every sound it plays; destroying it frees its voices.
//
// The sounds advance on the engine's unscaled clock (the audio module moves
// them every frame), so pausing game time does not pause them.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  // One-shots per source beyond which the oldest one is cut off.
  static constexpr int kMaxOneShots = 8;

  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the main sound.
  void setClip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  // 0..1, clamped.
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Playback rate (1 = as recorded); values at or below the minimum are clamped
  // to AudioDevice::kMinPitch.
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  // 0 plays unpanned at full volume (2D), 1 pans and fades with distance (3D).
  float spatialBlend() const { return spatialBlend_; }
  void setSpatialBlend(float blend);
  // Metres. Full volume up to minDistance, then fading as minDistance / distance
  // until maxDistance, flat beyond.
  float minDistance() const { return minDistance_; }
  void setMinDistance(float metres);
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float metres);
  // Starts the clip whenever the component is enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts the main clip from its beginning. Needs an active, enabled source.
  void play();
  // Stops the main clip and every one-shot.
  void stop();
  void pause();
  void unPause();
  // The main clip is playing (not paused, stopped or ended). The listener's
  // global pause does not clear it.
  bool isPlaying() const;
  // Position in the main clip, seconds.
  float time() const;
  // Plays clip once on a voice of its own, at volume() x volumeScale, without
  // touching the main clip.
  void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  int oneShotCount() const;

  // Volume after distance for a listener distance in metres (the 3D part).
  static float distanceGain(float distance, float minDistance, float maxDistance);

  // Lifecycle.
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  std::unique_ptr<Component> clone() const override;

  // Engine side: the enabled sources, and the per-frame update from the
  // module (ear position and rotation in world space).
  static const std::vector<AudioSource*>& enabledSources();
  void syncToListener(const Vector3& earPosition, const Quaternion& earRotation);

 private:
  AudioDevice* device();
  void releaseVoices();
  void pushSettings(VoiceHandle v, float gainScale);
  float baseGain() const;
  void pruneOneShots();

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  bool playOnAwake_ = true;

  std::weak_ptr<AudioDevice> device_;
  VoiceHandle main_;
  struct Shot {
    VoiceHandle voice;
    float scale = 1.0f;
  };
  std::vector<Shot> shots_;
  bool paused_ = false;
  float distanceGain_ = 1.0f;  // of the last sync
  Vector3 direction_;          // of the last sync
};

}  // namespace engine
