#pragma once
// The one seedable random source of the current engine, so a run can be
// repeated exactly. Each engine starts from the same seed.
// Main thread only.

#include <cstdint>

namespace engine::Random {

void seed(std::uint64_t s);
std::uint64_t currentSeed();
// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// Float in [minInclusive, maxInclusive].
float range(float minInclusive, float maxInclusive);
// Float in [0, 1].
float value();

}  // namespace engine::Random
