/*
 * Checks the tyre friction curve as a plain function from slip to force factor, with no engine or
 * scene. A table of slips and expected values covers the segments of the curve, and separate tests
 * look at its slope at zero, its joins and curves whose segments have no width.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/WheelFrictionCurve.h"

using engine::WheelFrictionCurve;

namespace {

// One row of the table. The name is printed when the row fails, since the numbers alone would not
// tell which part of the curve is meant.
struct CurveCase {
  const char* name;
  WheelFrictionCurve curve;
  float slip;
  float expected;
};

constexpr WheelFrictionCurve kForward{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
constexpr WheelFrictionCurve kSideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
constexpr WheelFrictionCurve kStiff{0.4f, 1.0f, 0.8f, 0.5f, 4.0f};
// The asymptote lies above the extremum here, so the second segment climbs: halfway, at slip 0.4,
// it gives 0.7.
constexpr WheelFrictionCurve kRising{0.2f, 0.5f, 0.6f, 0.9f, 1.0f};

class FrictionCurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FrictionCurveTable, Value) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.evaluate(c.slip), c.expected, 1e-5f) << c.name;
}

// First segment: v = ye t (2 - t), t = s / xe. Second: smoothstep from the
// extremum to the asymptote. Flat beyond; odd in the slip; times stiffness.
INSTANTIATE_TEST_SUITE_P(
    Slips, FrictionCurveTable,
    ::testing::Values(CurveCase{"zero", kForward, 0.0f, 0.0f},
                      CurveCase{"quarter of rise", kForward, 0.1f, 0.4375f},
                      CurveCase{"half of rise", kForward, 0.2f, 0.75f},
                      CurveCase{"extremum", kForward, 0.4f, 1.0f},
                      CurveCase{"middle of fall", kForward, 0.6f, 0.75f},
                      CurveCase{"quarter of fall", kForward, 0.5f, 1.0f - 0.5f * 0.15625f},
                      CurveCase{"asymptote", kForward, 0.8f, 0.5f},
                      CurveCase{"beyond", kForward, 3.0f, 0.5f},
                      CurveCase{"far beyond", kForward, 1e6f, 0.5f},
                      CurveCase{"negative rise", kForward, -0.2f, -0.75f},
                      CurveCase{"negative beyond", kForward, -2.0f, -0.5f},
                      CurveCase{"sideways extremum", kSideways, 0.2f, 1.0f},
                      CurveCase{"sideways middle of fall", kSideways, 0.35f, 0.875f},
                      CurveCase{"sideways asymptote", kSideways, 0.5f, 0.75f},
                      CurveCase{"stiffness scales", kStiff, 0.4f, 4.0f},
                      CurveCase{"stiffness beyond", kStiff, 2.0f, 2.0f},
                      CurveCase{"asymptote above extremum", kRising, 0.4f, 0.7f},
                      CurveCase{"nan", kForward, std::numeric_limits<float>::quiet_NaN(), 0.0f},
                      CurveCase{"infinity", kForward, std::numeric_limits<float>::infinity(),
                                0.5f}));

TEST(FrictionCurve, SlopeAtOriginIsNotZero) {
  const float s = 1e-4f;
  // The slope of the first segment at zero is 2 * value / slip, so 5 here and 10 for the sideways
  // curve. Without it a barely creeping wheel would get almost no force.
  EXPECT_NEAR(kForward.evaluate(s) / s, 2.0f * 1.0f / 0.4f, 1e-2f);
  EXPECT_NEAR(kSideways.evaluate(s) / s, 2.0f * 1.0f / 0.2f, 1e-2f);
}

TEST(FrictionCurve, SmoothAtTheJoins) {
  for (float x : {0.4f, 0.8f}) {
    // Both segments are level where they meet, so 1e-3 to either side the values differ by less
    // than 1e-5. A jump between segments would exceed the limit.
    const float e = 1e-3f;
    EXPECT_NEAR(kForward.evaluate(x - e), kForward.evaluate(x + e), 1e-3f) << x;
  }
}

TEST(FrictionCurve, DegenerateSlipsStayFinite) {
  // Both segments have zero width, so a plain slip / width would divide by zero. Any slip of 1 is
  // beyond the asymptote and must give its value.
  const WheelFrictionCurve flat{0.0f, 1.0f, 0.0f, 0.5f, 1.0f};
  for (float s : {0.0f, 0.1f, 1.0f, -1.0f}) EXPECT_TRUE(std::isfinite(flat.evaluate(s))) << s;
  EXPECT_FLOAT_EQ(flat.evaluate(1.0f), 0.5f);
}

}  // namespace
