/*
 * Turns raw samples or WAV bytes into immutable clips. loadWav reads a file into memory and
 * fromWav takes bytes already there; both check the size limit and then share parseWav, which
 * walks the chunks, checks the format and converts the samples. fromSamples skips the parsing but
 * applies the same channel and frequency check. Each failure is logged where it is found, so
 * callers just pass the null on.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Anything bigger is not a sound effect; refusing it keeps a bad file from
// eating memory.
constexpr std::uintmax_t kMaxWavBytes = 128ull * 1024 * 1024;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Joins the bytes low first, so neither the host's byte order nor the alignment of p matters. The
// caller must have checked that the bytes are there.
std::uint16_t readU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t readU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Logs the reason itself. Callers rely on it before dividing by channels, as it leaves only 1 or
// 2.
bool validShape(const std::string& name, int channels, int frequency, std::string_view what) {
  if (channels != 1 && channels != 2) {
    log::error("Audio clip '" + name + "': " + std::string(what) + " has " +
               std::to_string(channels) + " channels; only mono and stereo are supported");
    return false;
  }
  if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency) {
    log::error("Audio clip '" + name + "': " + std::string(what) + " has frequency " +
               std::to_string(frequency) + " Hz, outside " +
               std::to_string(AudioClip::kMinFrequency) + ".." +
               std::to_string(AudioClip::kMaxFrequency));
    return false;
  }
  return true;
}

struct WavFormat {
  std::uint16_t tag = 0;
  int channels = 0;
  int frequency = 0;
  int blockAlign = 0;
  int bits = 0;
};

// The whole file must be in bytes; every size is checked before it is used.
AudioClipPtr parseWav(const std::string& path, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
  // path is used for messages and name becomes the clip's name; fromWav passes the same string for
  // both.
  auto fail = [&](const std::string& why) -> AudioClipPtr {
    log::error("WAV '" + path + "': " + why);
    return nullptr;
  };
  const std::size_t size = bytes.size();
  const std::uint8_t* b = bytes.data();
  if (size < 12) return fail("too short for a RIFF header");
  if (!tagIs(b, "RIFF") || !tagIs(b + 8, "WAVE")) return fail("not a RIFF WAVE file");
  // Added in 64 bits, so a size field near the 32-bit limit cannot wrap round to a small end.
  const std::uint64_t riffEnd = 8ull + readU32(b + 4);
  if (riffEnd < 12) return fail("RIFF size too small");
  // From here riffEnd lies within the buffer, so checking a chunk against riffEnd also keeps its
  // reads inside bytes. Anything after riffEnd is ignored.
  if (riffEnd > size) return fail("truncated (RIFF size runs past the end of the file)");

  std::optional<WavFormat> fmt;
  const std::uint8_t* data = nullptr;
  std::uint32_t dataSize = 0;
  std::uint64_t pos = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and are skipped without an error.
  while (pos + 8 <= riffEnd) {
    const std::uint8_t* chunk = b + pos;
    const std::uint32_t chunkSize = readU32(chunk + 4);
    const std::uint64_t body = pos + 8;
    if (body + chunkSize > riffEnd) {
      return fail("chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                  "' runs past the end of the file");
    }
    // The first fmt and the first data chunk win; later ones and unknown chunks are stepped over.
    // Samples are decoded after the loop, so the two may come in either order.
    if (tagIs(chunk, "fmt ") && !fmt) {
      if (chunkSize < 16) return fail("fmt chunk too short");
      const std::uint8_t* f = b + body;
      WavFormat w;
      w.tag = readU16(f);
      w.channels = readU16(f + 2);
      // Capped so the cast to int cannot turn negative. The cap is still far above kMaxFrequency,
      // so validShape refuses such a file.
      w.frequency = static_cast<int>(std::min<std::uint32_t>(readU32(f + 4), 1u << 30));
      w.blockAlign = readU16(f + 12);
      w.bits = readU16(f + 14);
      if (w.tag == kFormatExtensible) {
        if (chunkSize < 40) return fail("extensible fmt chunk too short");
        w.tag = readU16(f + 24);  // the sub-format GUID starts with the plain tag
      }
      fmt = w;
    } else if (tagIs(chunk, "data") && !data) {
      data = b + body;
      dataSize = chunkSize;
    }
    // A 5-byte chunk moves pos on by 6. If the last chunk is odd and its padding is absent, pos
    // passes riffEnd and the loop simply ends.
    pos = body + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
  }
  if (!fmt) return fail("no fmt chunk");
  if (!data) return fail("no data chunk");

  const WavFormat& w = *fmt;
  const bool pcm = w.tag == kFormatPcm && (w.bits == 8 || w.bits == 16);
  const bool flt = w.tag == kFormatFloat && w.bits == 32;
  if (!pcm && !flt) {
    return fail("unsupported encoding (format " + std::to_string(w.tag) + ", " +
                std::to_string(w.bits) + " bits); PCM 8/16-bit and 32-bit float are read");
  }
  // Must come before the block checks: with 1 or 2 channels and 8, 16 or 32 bits, the matching
  // blockAlign cannot be 0, so the remainder below is defined. Stereo 16-bit needs 2 * 2 = 4.
  if (!validShape(path, w.channels, w.frequency, "the file")) return nullptr;
  const int bytesPerSample = w.bits / 8;
  if (w.blockAlign != w.channels * bytesPerSample) return fail("block alignment does not match");
  if (dataSize == 0) return fail("no samples");
  if (dataSize % static_cast<std::uint32_t>(w.blockAlign) != 0) {
    return fail("data size is not a whole number of sample frames");
  }

  // Counts single values over all channels: 400 bytes of stereo 16-bit give 200 values, or 100
  // frames.
  const std::size_t count = dataSize / static_cast<std::uint32_t>(bytesPerSample);
  // Just one of the two is filled, and the constructor picks the clip's format by whether f is
  // empty.
  std::vector<float> f;
  std::vector<std::int16_t> i;
  if (flt) {
    f.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      // The bits are put together as an integer and then copied, which keeps the file's byte order
      // apart from the host's. NaN and infinity become silence.
      const std::uint32_t bitsValue = readU32(data + k * 4);
      float v;
      std::memcpy(&v, &bitsValue, sizeof v);
      f[k] = std::isfinite(v) ? v : 0.0f;
    }
  } else {
    i.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
      // becomes 32512.
      i[k] = w.bits == 8 ? static_cast<std::int16_t>((data[k] - 128) * 256)
                         : static_cast<std::int16_t>(readU16(data + k * 2));
    }
  }
  return std::make_shared<const AudioClip>(AudioClip::Private{}, name, w.channels, w.frequency,
                                           std::move(f), std::move(i));
}

}  // namespace

// format_ and frames_ read f and i before these are moved away. Members are initialised in the
// order they are declared, so float_ and int16_ must stay declared after them. Six stereo samples
// make 3 frames.
AudioClip::AudioClip(Private, std::string name, int channels, int frequency, std::vector<float> f,
                     std::vector<std::int16_t> i)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      format_(f.empty() ? SampleFormat::Int16 : SampleFormat::Float32),
      frames_(static_cast<std::int64_t>(f.empty() ? i.size() : f.size()) / channels),
      float_(std::move(f)),
      int16_(std::move(i)) {}

AudioClipPtr AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                    int frequency) {
  // Goes first so that channels is not 0 in the remainder below.
  if (!validShape(name, channels, frequency, "the sample data")) return nullptr;
  if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
    log::error("Audio clip '" + name + "': " + std::to_string(samples.size()) +
               " samples are not a non-zero multiple of " + std::to_string(channels) +
               " channels");
    return nullptr;
  }
  for (float& s : samples)
    if (!std::isfinite(s)) s = 0.0f;
  return std::make_shared<const AudioClip>(Private{}, std::move(name), channels, frequency,
                                           std::move(samples), std::vector<std::int16_t>{});
}

AudioClipPtr AudioClip::loadWav(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overload reports a missing file without throwing, and the size is known before
  // any memory is taken for it.
  const auto size = fs::file_size(path, ec);
  if (ec) {
    log::error("WAV '" + path + "': cannot read (" + ec.message() + ")");
    return nullptr;
  }
  if (size > kMaxWavBytes) {
    log::error("WAV '" + path + "': " + std::to_string(size) + " bytes is too large");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that yields fewer bytes than its size said fails here. An empty one gets through and is
  // refused by parseWav as too short.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    log::error("WAV '" + path + "': cannot read");
    return nullptr;
  }
  // The stem drops folder and extension: sounds/jump.wav is named jump.
  return parseWav(path, fs::path(path).stem().string(), bytes);
}

AudioClipPtr AudioClip::fromWav(std::string name, const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() > kMaxWavBytes) {
    log::error("WAV '" + name + "': " + std::to_string(bytes.size()) + " bytes is too large");
    return nullptr;
  }
  return parseWav(name, name, bytes);
}

}  // namespace engine
