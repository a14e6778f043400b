/*
 * Compares the rotation, scalar and matrix helpers with values worked out by hand. Together the
 * cases fix the conventions other code relies on: +Z is forward, +Y is up, angles are in degrees,
 * and Euler turns apply in the order Z, X, Y. Degenerate input, such as zero vectors or empty
 * ranges, is checked for its defined result.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"

using namespace engine;

namespace {
// Checks each component on its own, so a failure names the axis. Comparisons of angles in degrees
// pass a looser tolerance, because reading them back from a quaternion loses precision.
void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Quaternion, EulerOrderIsZThenXThenY) {
  // Hand-computed: rotate (1,0,0) by z=90 -> (0,1,0); then x=90 -> (0,0,1); then y=90 -> (1,0,0).
  Quaternion q = Quaternion::euler(90, 90, 90);
  expectNear(q * Vector3(1, 0, 0), Vector3(1, 0, 0));
  // (0,0,1): z leaves it, x=90 turns +Z to -Y, y leaves -Y.
  expectNear(q * Vector3(0, 0, 1), Vector3(0, -1, 0));
  // Positive yaw turns +Z toward +X.
  expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down());
}

TEST(Quaternion, EulerAnglesReadBackInRange) {
  struct Case { Vector3 in, out; };
  // Angles come back wrapped into [0, 360): -10 reads as 350 and 370 as 10.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, 370}, {0, 0, 10}},
      {{45, 135, 225}, {45, 135, 225}},
  };
  for (const auto& c : cases) {
    Vector3 e = Quaternion::euler(c.in).eulerAngles();
    expectNear(e, c.out, 1e-2f);
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
  }
}

TEST(Quaternion, LookRotationAndInverse) {
  Quaternion q = Quaternion::lookRotation(Vector3(1, 0, 1));
  expectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
  expectNear(q.eulerAngles(), Vector3(0, 45, 0), 1e-2f);
  // Looking straight down is parallel to the usual up vector, so another up is passed to keep the
  // rotation well defined.
  Quaternion down = Quaternion::lookRotation(Vector3(0, -1, 0), Vector3::forward());
  expectNear(down * Vector3::forward(), Vector3::down());
  EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
  Quaternion r = Quaternion::euler(30, 60, 90);
  expectNear(Quaternion::inverse(r) * (r * Vector3(1, 2, 3)), Vector3(1, 2, 3));
  expectNear(Quaternion::angleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, SlerpAndRotateTowards) {
  Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::rotateTowards(a, b, 30).eulerAngles().y, 30.0f, 1e-3f);
  // The two rotations are 90 degrees apart, so a limit of 200 must stop at b rather than turn past
  // it.
  EXPECT_TRUE(Quaternion::approximately(Quaternion::rotateTowards(a, b, 200), b));
}

TEST(Scalar, Helpers) {
  EXPECT_EQ(math::clamp(5.0f, 0.0f, 1.0f), 1.0f);
  // t is clamped to [0, 1], so 2 gives the end value and not 20.
  EXPECT_EQ(math::lerp(0, 10, 2), 10.0f);
  EXPECT_EQ(math::inverseLerp(10, 20, 15), 0.5f);
  // An empty range gives 0 instead of dividing by zero.
  EXPECT_EQ(math::inverseLerp(3, 3, 5), 0.0f);
  EXPECT_EQ(math::moveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(math::moveTowards(9, 10, 3), 10.0f);
  // The signed shortest way round: from 350 to 10 is +20 across the wrap, not -340.
  EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(math::repeat(-1, 360), 359.0f);
  // Halves round to the even neighbour, so 2.5 goes down and 3.5 goes up.
  EXPECT_EQ(math::round(2.5f), 2.0f);
  EXPECT_EQ(math::round(3.5f), 4.0f);
  EXPECT_EQ(math::round(-2.5f), -2.0f);
  EXPECT_TRUE(math::approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(math::approximately(1.0f, 1.001f));
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  // A length of 1e-5 still counts as zero; just above it, the vector is normalized as usual.
  EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized(), Vector3::zero());
  EXPECT_NEAR(Vector3(2e-5f, 0, 0).normalized().x, 1.0f, 1e-6f);
}

TEST(Scalar, SmoothDampMatchesHandComputedStep) {
  // smoothTime 1, dt 0.1: omega 2, x 0.2, exp = 1/(1+0.2+0.0192+0.00188) = 0.81912...
  float v = 0;
  float out = math::smoothDamp(0, 10, v, 1.0f, 0.1f);
  const double ex = 1.0 / (1.0 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008);
  const double change = -10, temp = (0 + 2 * change) * 0.1;
  // temp is -2 and ex about 0.819, so out is about 10 - 12 * 0.819 = 0.17 and v about 4 * 0.819 =
  // 3.28.
  EXPECT_NEAR(out, 10 + (change + temp) * ex, 1e-4);
  EXPECT_NEAR(v, (0 - 2 * temp) * ex, 1e-4);
  // Converges without overshoot.
  float x = 0;
  v = 0;
  for (int i = 0; i < 600; ++i) {
    x = math::smoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(Matrix, TrsAndInverse) {
  Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 2, 2});
  // Scale, then rotate, then move: (0,0,1) becomes (0,0,2), yaw 90 turns it to (2,0,0), and the
  // offset gives (3,2,3).
  expectNear(m.multiplyPoint3x4({0, 0, 1}), {3, 2, 3});
  expectNear(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4({4, 5, 6})), {4, 5, 6}, 1e-3f);
  Matrix4x4 p = Matrix4x4::perspective(60, 16.0f / 9, 0.3f, 1000);
  // After the divide by w, the near plane lands at z = -1 and the far plane at 1, with visible
  // points at positive z.
  EXPECT_NEAR(p.multiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.multiplyPoint({0, 0, 1000}).z, 1.0f, 1e-3f);
}
