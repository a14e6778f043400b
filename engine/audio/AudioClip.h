#pragma once
// Immutable sample data shared by every source that plays it: mono or stereo,
// 32-bit float or 16-bit integer PCM, interleaved, at its own frequency.
// Clips are made by code (fromSamples) or read from WAV (loadWav, fromWav);
// all log an error and return null on bad input.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

enum class SampleFormat { Float32, Int16 };

class AudioClip {
 public:
  static constexpr int kMinFrequency = 1000;    // Hz
  static constexpr int kMaxFrequency = 192000;  // Hz

  // Interleaved samples in [-1, 1] (not clamped; non-finite values become 0).
  // channels is 1 or 2; the count must be a non-zero multiple of channels.
  static AudioClipPtr fromSamples(std::string name, std::vector<float> samples, int channels,
                                  int frequency);
  // PCM 8 and 16 bit and 32-bit float WAV, mono or stereo. The clip is named
  // after the file's stem.
  static AudioClipPtr loadWav(const std::string& path);
  // The same, from the bytes of a whole WAV file; errors name the clip.
  static AudioClipPtr fromWav(std::string name, const std::vector<std::uint8_t>& bytes);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  SampleFormat format() const { return format_; }
  // Sample frames (one value per channel each).
  std::int64_t frames() const { return frames_; }
  // Seconds.
  double length() const { return static_cast<double>(frames_) / frequency_; }

  // One of these holds the samples, as format() says.
  const std::vector<float>& floatSamples() const { return float_; }
  const std::vector<std::int16_t>& int16Samples() const { return int16_; }

  // Constructed through fromSamples/loadWav/fromWav only; public for make_shared.
  struct Private {};
  AudioClip(Private, std::string name, int channels, int frequency, std::vector<float> f,
            std::vector<std::int16_t> i);

 private:
  std::string name_;
  int channels_;
  int frequency_;
  SampleFormat format_;
  std::int64_t frames_;
  std::vector<float> float_;
  std::vector<std::int16_t> int16_;
};

}  // namespace engine
