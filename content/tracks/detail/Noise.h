#pragma once
// Seeded value noise for the ground and the scenery: the same seed gives the
// same world on every run, and nothing here moves the game's random source.

#include <cmath>
#include <cstdint>

namespace content::detail {

inline std::uint32_t hash32(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// In [0, 1).
inline float hash01(int ix, int iz, int seed) {
  const std::uint32_t h = hash32(static_cast<std::uint32_t>(ix) * 0x8da6b343U ^
                                 static_cast<std::uint32_t>(iz) * 0xd8163841U ^
                                 static_cast<std::uint32_t>(seed) * 0xcb1ab31fU);
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Smooth value noise in [-1, 1], one feature per unit.
inline float valueNoise(float x, float z, int seed) {
  const float fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  float tx = x - fx, tz = z - fz;
  tx = tx * tx * (3 - 2 * tx);
  tz = tz * tz * (3 - 2 * tz);
  const float a = hash01(ix, iz, seed), b = hash01(ix + 1, iz, seed);
  const float c = hash01(ix, iz + 1, seed), d = hash01(ix + 1, iz + 1, seed);
  const float v = a + (b - a) * tx + (c - a) * tz + (a - b - c + d) * tx * tz;
  return v * 2.0f - 1.0f;
}

// Octaves of value noise, in about [-1, 1].
inline float fbm(float x, float z, int seed, int octaves = 4) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * valueNoise(x, z, seed + o * 101);
    norm += amp;
    x = x * 2.03f + 17.1f;
    z = z * 2.03f - 9.7f;
    amp *= 0.5f;
  }
  return sum / norm;
}

// A small deterministic generator for placing things.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : s_(hash32(seed * 0x9E3779B9U + 0x632BE5ABU)) {}
  float next() {
    s_ = hash32(s_ + 0x9E3779B9U);
    return static_cast<float>(s_ >> 8) * (1.0f / 16777216.0f);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() * static_cast<float>(n)) % n; }

 private:
  std::uint32_t s_;
};

}  // namespace content::detail
