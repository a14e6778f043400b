#pragma once
// The frame or render times of a whole run in fixed memory, however long the
// run: the count, the mean and the largest exactly, percentiles to within 1%
// from a histogram of logarithmic bins.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class FrameTimeHistory {
 public:
  // Bins grow by 1% from 0.001 ms to 100 s; times outside go to the end bins.
  static constexpr double kFirstMs = 0.001;
  static constexpr double kGrowth = 1.01;
  static constexpr std::size_t kBins = 1853;

  void add(float ms);

  std::uint64_t count() const { return count_; }
  double mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
  float max() const { return max_; }
  // The time at or below which a share q (0..1) of the frames lie, as the
  // sorted frames' element q * count would read; 0 when empty.
  float percentile(double q) const;

 private:
  std::array<std::uint64_t, kBins> bins_{};
  std::uint64_t count_ = 0;
  double sum_ = 0.0;
  float max_ = 0.0f;
};

}  // namespace engine
