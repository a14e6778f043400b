#pragma once
// The sound device and its voices. A voice plays one clip at a time with its
// own gain, pitch, loop flag and position relative to the ear.
//
// Voice timing is kept here on the caller's clock (advance(dt)), so a voice's
// state is the same whichever kind of device sits underneath:
//   Output    the default OpenAL device, mixed on its own thread;
//   Loopback  OpenAL's loopback device: advance() renders exactly dt seconds of
//             the mix into memory (deterministic, no output, used by tests);
//   Silent    no OpenAL at all; only the timing runs.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"

namespace engine {

enum class AudioDeviceKind { Silent, Loopback, Output };
const char* toString(AudioDeviceKind kind);

// Names a voice of one device; reads as stale once the voice is destroyed.
struct VoiceHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no voice
  bool isNull() const { return generation == 0; }
};

class AudioDevice {
 public:
  static constexpr int kMixFrequency = 44100;  // Hz, loopback mix (stereo float)
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 10.0f;

  // Output device when wanted and one opens, else the loopback device, else a
  // silent device (one error logged).
  static std::shared_ptr<AudioDevice> open(bool wantOutput);
  // A device with no OpenAL behind it.
  static std::shared_ptr<AudioDevice> silent();

  // The device that audio sources play on: the one the audio module set, or a
  // silent one (which nothing advances) when there is none.
  static std::shared_ptr<AudioDevice> current();
  static void setCurrent(const std::shared_ptr<AudioDevice>& device);

  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioDeviceKind kind() const { return kind_; }

  VoiceHandle createVoice();
  // Stops and frees the voice; stale and null handles are ignored.
  void destroyVoice(VoiceHandle v);
  bool isValid(VoiceHandle v) const { return slot(v) != nullptr; }

  // Starts clip from its beginning (a null clip stops the voice).
  void play(VoiceHandle v, AudioClipPtr clip);
  void stop(VoiceHandle v);
  void setPaused(VoiceHandle v, bool paused);
  void setLoop(VoiceHandle v, bool loop);
  // Linear gain, clamped to 0..1.
  void setGain(VoiceHandle v, float gain);
  // Playback rate factor, clamped to kMinPitch..kMaxPitch.
  void setPitch(VoiceHandle v, float pitch);
  // Where the sound comes from, in the ear's frame (x right, y up, z forward);
  // zero plays it centred.
  void setDirection(VoiceHandle v, const Vector3& direction);

  // Started and neither ended nor stopped; a paused voice still counts.
  bool isActive(VoiceHandle v) const;
  // Active and not paused by its own owner (the device-wide pause keeps it playing).
  bool isPlaying(VoiceHandle v) const;
  bool isPaused(VoiceHandle v) const;
  // Position in the clip, seconds of clip time; 0 when not active.
  double time(VoiceHandle v) const;

  // Ear volume applied to the whole mix, clamped to 0..1.
  void setMasterGain(float gain);
  float masterGain() const { return masterGain_; }
  // Holds every voice where it is (voices keep their own pause flag).
  void setAllPaused(bool paused);
  bool allPaused() const { return allPaused_; }

  // Moves every playing voice dt seconds (times its pitch) forward and ends
  // the ones that ran out. The loopback device renders those dt seconds first.
  void advance(double dt);

  // Figures of the last rendered block (loopback only; 0 otherwise).
  float lastMixRms() const { return lastRms_; }
  float lastMixPeak() const { return lastPeak_; }
  // Sample frames rendered by the loopback device since it opened.
  std::int64_t framesRendered() const { return framesRendered_; }
  // Voices that are playing and not paused.
  int playingVoices() const;
  int voiceCount() const { return liveVoices_; }

 private:
  struct Voice;
  struct Backend;
  explicit AudioDevice(AudioDeviceKind kind);
  Voice* slot(VoiceHandle v);
  const Voice* slot(VoiceHandle v) const;
  void endVoice(Voice& voice);
  void applyRunState(Voice& voice);
  void render(double dt);
  unsigned bufferFor(const AudioClipPtr& clip);
  void dropUnusedBuffers();

  AudioDeviceKind kind_;
  std::unique_ptr<Backend> al_;
  std::vector<Voice> voices_;
  std::vector<std::uint32_t> freeSlots_;
  int liveVoices_ = 0;
  float masterGain_ = 1.0f;
  bool allPaused_ = false;
  float lastRms_ = 0.0f;
  float lastPeak_ = 0.0f;
  double renderCarry_ = 0.0;  // fraction of a sample frame not yet rendered
  std::int64_t framesRendered_ = 0;
};

}  // namespace engine
