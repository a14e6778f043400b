// The WAV reader on any bytes: a clip or null, never a crash, and a clip's
// figures agree with its samples.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  engine::AudioClipPtr clip = engine::AudioClip::fromWav("fuzz", bytes);
  if (!clip) return 0;
  // Samples are counted over all channels, from whichever of the two buffers the format says is in
  // use.
  const std::size_t samples = clip->format() == engine::SampleFormat::Float32 ? clip->floatSamples().size()
                                                                              : clip->int16Samples().size();
  // A clip without frames fails too, so the reader must answer null for one. Frames times channels
  // must match exactly: 100 stereo frames need 200 samples.
  const bool shaped = (clip->channels() == 1 || clip->channels() == 2) && clip->frames() > 0 &&
                      static_cast<std::size_t>(clip->frames()) * static_cast<std::size_t>(clip->channels()) == samples &&
                      clip->frequency() >= engine::AudioClip::kMinFrequency &&
                      clip->frequency() <= engine::AudioClip::kMaxFrequency;
  // abort() turns a wrong figure into a crash, which is what libFuzzer reports.
  if (!shaped) std::abort();
  return 0;
}
