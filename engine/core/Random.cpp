#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {
std::uint64_t gSeed = 12345;
std::mt19937_64& engine() {
  static std::mt19937_64 e(gSeed);
  return e;
}
}  // namespace

void seed(std::uint64_t s) {
  gSeed = s;
  engine().seed(s);
}

std::uint64_t currentSeed() { return gSeed; }

int range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(engine()() % span));
}

float value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  std::uint64_t bits = engine()() >> 40;
  return static_cast<float>(bits) / 16777215.0f;
}

float range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine::Random
