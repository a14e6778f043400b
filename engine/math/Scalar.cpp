/*
 * Provides stateless scalar helpers for stepping, wrapping, easing and smoothing. The angle
 * versions reduce to the plain ones by first replacing the target with its nearest equivalent
 * through deltaAngle, which rests on repeat. Their results may therefore leave [0, 360).
 */
#include "engine/math/Scalar.h"

#include <algorithm>

namespace engine::math {

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Floor makes negative input wrap upward: -30 with length 360 gives 330. The clamp absorbs
  // rounding error.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  // With length 5, t = 7 folds back to 5 - 2 = 3.
  return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; the reverse wraps to 340 and becomes -20.
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // From 350 toward 10 by 5 this aims at 370 and returns 355.
  return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float round(float v) { return std::nearbyint(v); }  // default rounding mode: half to even
int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power -x, keeping the decay stable for large steps.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance caps the speed; originalTo keeps the real target for the overshoot test.
  change = clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace engine::math
