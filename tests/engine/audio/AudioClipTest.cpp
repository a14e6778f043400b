/*
 * Builds WAV files byte by byte and checks what `AudioClip` makes of them. The helpers nest:
 * `fmtBody` or `extensibleBody` and the sample writers make bodies, `chunk` adds a tag and size,
 * and `riff` wraps the chunks into a file. `WavFiles` writes the bytes to a temporary folder for
 * `loadWav`, while `fromWav` and `fromSamples` take memory directly. Good input must give exact
 * samples, and bad input a null clip with exactly one error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// WAV numbers are stored low byte first whatever the machine: 0x1234 becomes 34 12.
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so shorter tags need their space, as in "fmt ".
void putTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The size field leaves out both the eight header bytes and the padding. A body of 5 bytes is
// written with size 5 but takes 14 bytes, so that the next chunk starts at an even offset.
Bytes chunk(const char* tag, const Bytes& body) {
  Bytes b;
  putTag(b, tag);
  put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}

Bytes fmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
              int blockAlign = -1) {
  // A negative `blockAlign` means work it out: 2 channels of 16 bits give 4 bytes a frame, and
  // 88200 bytes a second at 22050. Zero or more is written as given, which lets a test store a
  // wrong one.
  const auto align = static_cast<std::uint16_t>(blockAlign >= 0 ? blockAlign : channels * bits / 8);
  Bytes b;
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * align);
  put16(b, align);
  put16(b, bits);
  return b;
}

// The outer tag only says that the format is extensible; the real one is `subTag`, after the
// extension's first fields. The body comes to 40 bytes: 16 from `fmtBody`, 8 of fields, 2 of
// `subTag` and 14 fixed.
Bytes extensibleBody(std::uint16_t subTag, std::uint16_t channels, std::uint32_t rate,
                     std::uint16_t bits) {
  Bytes b = fmtBody(0xFFFE, channels, rate, bits);
  put16(b, 22);    // extension size
  put16(b, bits);  // valid bits
  put32(b, channels == 1 ? 4u : 3u);
  put16(b, subTag);
  const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  b.insert(b.end(), rest, rest + 14);
  return b;
}

Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  putTag(body, "WAVE");
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  putTag(b, "RIFF");
  // The size counts "WAVE" and the chunks but not the first eight bytes, so it is the file's
  // length less 8.
  put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// The cast keeps the bit pattern of negative samples: -5 is stored as 0xFFFB.
Bytes pcm16(const std::vector<std::int16_t>& samples) {
  Bytes b;
  for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
  return b;
}

Bytes float32(const std::vector<float>& samples) {
  Bytes b;
  for (float f : samples) {
    std::uint32_t u;
    // Copies the float's bits rather than converting its value, so a NaN reaches the file as a
    // NaN.
    std::memcpy(&u, &f, 4);
    put32(b, u);
  }
  return b;
}

// Gives each test a folder named after it, removed with its contents at the end, so tests with the
// same file names don't read each other's files.
class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("audio_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const Bytes& bytes) {
    const fs::path p = dir_ / (name + ".wav");
    // The stream closes when the function returns, so the bytes are written out before the caller
    // opens the path.
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

  fs::path dir_;
};

TEST_F(WavFiles, ReadsPcm16Stereo) {
  const std::string path =
      write("engine_loop", riff({chunk("fmt ", fmtBody(1, 2, 22050, 16)),
                                 chunk("data", pcm16({0, 1000, -32768, 32767, 5, -5}))}));
  auto clip = engine::AudioClip::loadWav(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "engine_loop");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->format(), engine::SampleFormat::Int16);
  // Frames count moments in time, not samples: six samples in two channels are three frames, and
  // the length follows from the frames.
  EXPECT_EQ(clip->frames(), 3);
  EXPECT_DOUBLE_EQ(clip->length(), 3.0 / 22050);
  EXPECT_EQ(clip->int16Samples(), (std::vector<std::int16_t>{0, 1000, -32768, 32767, 5, -5}));
}

TEST_F(WavFiles, BytesInMemoryReadAsTheFileDoes) {
  const Bytes bytes = riff({chunk("fmt ", fmtBody(3, 1, 8000, 32)), chunk("data", float32({0.5f, -0.25f}))});
  auto fromFile = engine::AudioClip::loadWav(write("tick", bytes));
  auto fromMemory = engine::AudioClip::fromWav("tick", bytes);
  ASSERT_TRUE(fromFile && fromMemory);
  EXPECT_EQ(fromMemory->name(), "tick");
  EXPECT_EQ(fromMemory->floatSamples(), fromFile->floatSamples());
  engine::LogCapture log;
  // Twenty bytes hold the 12-byte file header and the first chunk's 8-byte header, so the format
  // body is cut off entirely.
  EXPECT_FALSE(engine::AudioClip::fromWav("short", Bytes(bytes.begin(), bytes.begin() + 20)));
  EXPECT_EQ(log.count(engine::LogLevel::Error, "WAV 'short'"), 1);
}

TEST_F(WavFiles, ReadsPcm8WithOddDataAndSkipsOtherChunks) {
  // 8-bit is unsigned around 128; an odd data chunk is padded; a LIST chunk
  // before the format is skipped.
  const std::string path = write(
      "beep", riff({chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), chunk("fmt ", fmtBody(1, 1, 8000, 8)),
                    chunk("data", {128, 255, 0})}));
  auto clip = engine::AudioClip::loadWav(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames(), 3);
  // Each byte becomes (value - 128) * 256: 128 gives 0, 255 gives 32512 and 0 gives -32768.
  EXPECT_EQ(clip->int16Samples(), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));
}

TEST_F(WavFiles, ReadsFloatAndExtensible) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto f = engine::AudioClip::loadWav(write(
      "float", riff({chunk("fmt ", fmtBody(3, 1, 48000, 32)), chunk("data", float32({0.25f, -1.0f, nan}))})));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->format(), engine::SampleFormat::Float32);
  EXPECT_EQ(f->floatSamples(), (std::vector<float>{0.25f, -1.0f, 0.0f}));  // NaN is silenced

  auto x = engine::AudioClip::loadWav(write(
      "ext", riff({chunk("fmt ", extensibleBody(1, 2, 44100, 16)), chunk("data", pcm16({1, 2, 3, 4}))})));
  ASSERT_TRUE(x);
  EXPECT_EQ(x->channels(), 2);
  EXPECT_EQ(x->frames(), 2);
}

TEST_F(WavFiles, MalformedFilesAreOneErrorAndNull) {
  const Bytes fmt16 = chunk("fmt ", fmtBody(1, 1, 8000, 16));
  const Bytes data4 = chunk("data", pcm16({1, 2}));
  const Bytes good = riff({fmt16, data4});
  // Overwrites bytes 4 to 7, the file's size field, and leaves the rest intact. The good file is
  // 48 bytes with 40 stored there, so storing 48 claims eight bytes that don't exist.
  auto withRiffSize = [&](std::uint32_t size) {
    Bytes b = good;
    b[4] = static_cast<std::uint8_t>(size);
    b[5] = static_cast<std::uint8_t>(size >> 8);
    b[6] = static_cast<std::uint8_t>(size >> 16);
    b[7] = static_cast<std::uint8_t>(size >> 24);
    return b;
  };
  // A header with no body behind it. The size is close to the 32-bit limit, so adding it to an
  // offset in 32 bits would wrap: 44 plus this size gives 28, which looks as if it fits.
  auto hugeChunk = [&](const char* tag) {
    Bytes c;
    putTag(c, tag);
    put32(c, 0xFFFFFFF0u);
    return c;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Each case aims at one rule, so the other fields are kept plausible: "no channels" gives a
  // block align of 2, as the derived one would be 0.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"short header", {'R', 'I', 'F', 'F', 4, 0}},
      {"not riff", [&] { Bytes b = good; b[0] = 'X'; return b; }()},
      {"not wave", [&] { Bytes b = good; b[8] = 'A'; return b; }()},
      {"riff size past end", withRiffSize(static_cast<std::uint32_t>(good.size()))},
      {"riff size too small", withRiffSize(2)},
      {"truncated file", Bytes(good.begin(), good.end() - 1)},
      {"truncated data chunk", [&] {
         // The stored size is lowered to 39 to match the 47 bytes left, so the file header agrees
         // with the file and only the data chunk, which claims 4 bytes and has 3, is wrong.
         Bytes b = withRiffSize(static_cast<std::uint32_t>(good.size() - 9));
         b.pop_back();
         return b;
       }()},
      {"chunk size past end", riff({fmt16, hugeChunk("data")})},
      {"fmt size past end", riff({hugeChunk("fmt ")})},
      {"no fmt", riff({data4})},
      {"no data", riff({fmt16})},
      {"fmt too short", riff({chunk("fmt ", Bytes(14, 1)), data4})},
      {"extensible too short", riff({chunk("fmt ", fmtBody(0xFFFE, 1, 8000, 16)), data4})},
      {"24-bit", riff({chunk("fmt ", fmtBody(1, 1, 8000, 24)), chunk("data", Bytes(6, 0))})},
      {"float 16-bit", riff({chunk("fmt ", fmtBody(3, 1, 8000, 16)), data4})},
      {"compressed", riff({chunk("fmt ", fmtBody(2, 1, 8000, 16)), data4})},
      {"no channels", riff({chunk("fmt ", fmtBody(1, 0, 8000, 16, 2)), data4})},
      {"six channels", riff({chunk("fmt ", fmtBody(1, 6, 8000, 16)), chunk("data", Bytes(12, 0))})},
      {"frequency 0", riff({chunk("fmt ", fmtBody(1, 1, 0, 16)), data4})},
      {"frequency huge", riff({chunk("fmt ", fmtBody(1, 1, 0xFFFFFFFFu, 16)), data4})},
      {"block align wrong", riff({chunk("fmt ", fmtBody(1, 1, 8000, 16, 4)), data4})},
      {"block align zero", riff({chunk("fmt ", fmtBody(1, 1, 8000, 16, 0)), data4})},
      {"partial frame", riff({chunk("fmt ", fmtBody(1, 2, 8000, 16)), chunk("data", Bytes(6, 0))})},
      {"empty data", riff({fmt16, chunk("data", {})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count of one error can't be made up from an earlier
    // case.
    engine::LogCapture log;
    const std::string path = write("case", c.bytes);
    EXPECT_FALSE(engine::AudioClip::loadWav(path));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    // The message must name the file, or a bad sound among many couldn't be found.
    EXPECT_TRUE(log.contains(path));
  }
}

TEST_F(WavFiles, MissingFileIsAnError) {
  engine::LogCapture log;
  EXPECT_FALSE(engine::AudioClip::loadWav((dir_ / "nothing.wav").string()));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST(AudioClip, FromSamples) {
  auto clip = engine::AudioClip::fromSamples("skid", {0.5f, -0.5f, INFINITY, 0.0f}, 2, 44100);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "skid");
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_EQ(clip->format(), engine::SampleFormat::Float32);
  // A sample that isn't finite is replaced by silence, and the clip is still made.
  EXPECT_EQ(clip->floatSamples()[2], 0.0f);
  EXPECT_DOUBLE_EQ(clip->length(), 2.0 / 44100);
}

TEST(AudioClip, FromSamplesRefusesBadShapes) {
  struct Case {
    const char* name;
    std::vector<float> samples;
    int channels;
    int frequency;
  };
  const std::vector<Case> cases = {
      {"no samples", {}, 1, 44100},
      {"three channels", {0, 0, 0}, 3, 44100},
      {"zero channels", {0}, 0, 44100},
      {"odd stereo", {0, 0, 0}, 2, 44100},
      {"zero frequency", {0}, 1, 0},
      {"negative frequency", {0}, 1, -44100},
  };
  // Samples must divide evenly into frames, so three of them can't be stereo. Each refusal gives
  // null and one error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    EXPECT_FALSE(engine::AudioClip::fromSamples(c.name, c.samples, c.channels, c.frequency));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
  }
}

}  // namespace
