#include "engine/core/Random.h"

#include <random>

#include "engine/core/Engine.h"

namespace engine::Random {
namespace {
constexpr std::uint64_t kDefaultSeed = 12345;

// Engine state: every engine starts from the same seed.
struct RandomState {
  std::uint64_t seed = kDefaultSeed;
  std::mt19937_64 generator{kDefaultSeed};
};

RandomState& state() { return engineState<RandomState>(); }
}  // namespace

void seed(std::uint64_t s) {
  state().seed = s;
  state().generator.seed(s);
}

std::uint64_t currentSeed() { return state().seed; }

int range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(state().generator() % span));
}

float value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  std::uint64_t bits = state().generator() >> 40;
  return static_cast<float>(bits) / 16777215.0f;
}

float range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine::Random
