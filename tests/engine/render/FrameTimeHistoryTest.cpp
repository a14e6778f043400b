/*
 * Feeds frame times to a history of fixed size and compares its figures with hand-worked ones.
 * Percentiles are allowed 0.5 % error, since times are kept in bins.
 */
#include "engine/render/FrameTimeHistory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using engine::FrameTimeHistory;

namespace {

TEST(FrameTimeHistory, TenHoursAtSixtyFramesASecondFitInFixedMemory) {
  // Nineteen frames of 16 ms, then one of 40 ms, for ten simulated hours.
  constexpr std::uint64_t kFrames = 10ull * 3600 * 60;
  FrameTimeHistory h;
  for (std::uint64_t i = 0; i < kFrames; ++i) h.add(i % 20 == 19 ? 40.0f : 16.0f);
  EXPECT_LT(sizeof(h), 16u * 1024);
  EXPECT_EQ(h.count(), kFrames);
  // Twenty frames take 19 * 16 + 40 = 344 ms, so the mean is 17.2.
  EXPECT_NEAR(h.mean(), 17.2, 1e-6);
  EXPECT_EQ(h.max(), 40.0f);
  EXPECT_NEAR(h.percentile(0.5), 16.0, 16.0 * 0.005);
  EXPECT_NEAR(h.percentile(0.95), 40.0, 40.0 * 0.005);
}

TEST(FrameTimeHistory, PercentilesReadAsTheSortedTimesWould) {
  struct Case {
    const char* name;
    std::vector<float> times;
    double q;
    float expected;
  };
  // The expected value sits at index q * count, rounded down, of the sorted times: 0.95 * 20 gives
  // index 19, the 30.
  const Case cases[] = {
      {"empty", {}, 0.5, 0.0f},
      {"one frame", {7.0f}, 0.95, 7.0f},
      {"the middle of ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.5, 6.0f},
      {"the top of twenty", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 30}, 0.95, 30.0f},
      {"zero and below the first bin", {0.0f, 0.0f, 0.0005f}, 0.5, 0.0005f},
      {"beyond the last bin", {2e5f, 3e5f}, 0.5, 3e5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameTimeHistory h;
    for (float t : c.times) h.add(t);
    // The absolute part keeps a margin when the expected time is 0.
    EXPECT_NEAR(h.percentile(c.q), c.expected, c.expected * 0.005 + 1e-3);
  }
}

}  // namespace
