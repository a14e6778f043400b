#include "engine/render/FrameTimeHistory.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const double kLogGrowth = std::log(FrameTimeHistory::kGrowth);

std::size_t binOf(float ms) {
  if (!(ms > FrameTimeHistory::kFirstMs)) return 0;  // also NaN
  const double bin = std::floor(std::log(ms / FrameTimeHistory::kFirstMs) / kLogGrowth) + 1.0;
  return static_cast<std::size_t>(std::min(bin, static_cast<double>(FrameTimeHistory::kBins - 1)));
}

// The geometric middle of a bin: within half a bin's width of every time in it.
double middleOf(std::size_t bin) {
  if (bin == 0) return FrameTimeHistory::kFirstMs;
  return FrameTimeHistory::kFirstMs * std::pow(FrameTimeHistory::kGrowth, static_cast<double>(bin) - 0.5);
}

}  // namespace

void FrameTimeHistory::add(float ms) {
  if (!std::isfinite(ms)) return;
  ++bins_[binOf(ms)];
  ++count_;
  sum_ += ms;
  if (count_ == 1 || ms > max_) max_ = ms;
}

float FrameTimeHistory::percentile(double q) const {
  if (count_ == 0) return 0.0f;
  const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(count_);
  const std::uint64_t k = std::min(count_ - 1, static_cast<std::uint64_t>(rank));
  std::uint64_t seen = 0;
  for (std::size_t bin = 0; bin < kBins; ++bin) {
    seen += bins_[bin];
    if (seen <= k) continue;
    // The last bin has no upper edge; the largest time stands for it.
    if (bin == kBins - 1) return max_;
    return static_cast<float>(std::min(middleOf(bin), static_cast<double>(max_)));
  }
  return max_;
}

}  // namespace engine
