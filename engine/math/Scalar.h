#pragma once
// Scalar helpers used by the game's formulas. Angles in degrees unless named.

#include <cmath>
#include <limits>

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

// t is clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float inverseLerp(float a, float b, float v) {
  return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}
float moveTowards(float current, float target, float maxDelta);
// Repeats t in [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
float smoothStep(float from, float to, float t);
// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4).
float round(float v);
int roundToInt(float v);
// 1 for zero and positive values, -1 for negative ones.
constexpr float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// True when a and b differ by less than a tiny relative or absolute tolerance.
bool approximately(float a, float b);

// Critically damped spring toward target. velocity is the caller's state
// (units per second); smoothTime is roughly the time to reach the target (s).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

}  // namespace engine::math
