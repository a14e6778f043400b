/*
 * Checks a track's data against the layout built from it and returns one message per problem
 * found; an empty list means that all checks passed. trackProblems carries on after a failure, so
 * one run can report several, and stops early only when the layout has no samples. The helpers
 * turn the curvature of the racing line into a cornering speed, which is used both ways: a slow
 * zone must have a bend that needs it, and a bend too tight for the race speed must have a zone.
 */
#include <cmath>
#include <sstream>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "engine/math/Scalar.h"

namespace content {

namespace {

using engine::Vector3;

constexpr float kMinLength = 1200.0f;
constexpr float kMaxLength = 3000.0f;
constexpr float kMphPerMetrePerSecond = 2.2369363f;
// The sideways acceleration (m/s²) every car holds through a corner with
// some grip to spare. The computer drivers never brake, so wherever the
// racing line bends too tightly for this at the race speed a slow zone must
// have brought them down to what the bend allows.
constexpr float kCornerGrip = 7.0f;
// Slack of the zone speeds against the bend they serve, mph.
constexpr float kZoneSpeedSlack = 2.0f;
constexpr float kMinZone = 20.0f, kMaxZone = 600.0f;

std::string fmt(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Strictly rising and within 0 up to but not including 1. The comparisons are negated so that NaN
// fails as well. An empty list passes, so callers check the count themselves.
bool increasingFractions(const std::vector<float>& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!(v[i] >= 0.0f && v[i] < 1.0f)) return false;
    if (i > 0 && !(v[i] > v[i - 1])) return false;
  }
  return true;
}

// Along-lap distance from a forward to b (0 .. length).
float ahead(const TrackLayout& layout, float a, float b) { return layout.wrap(b - a); }

// Curvature (1/m) of the racing line at s, seen from above, over 12 m.
float lineCurvature(const TrackLayout& layout, float s) {
  constexpr float kHalf = 6.0f;
  const Vector3 a = layout.racingLine(s - kHalf), b = layout.racingLine(s), c = layout.racingLine(s + kHalf);
  // Difference between the headings of the two 6 m chords. The loops below bring it into -pi..pi:
  // from 179 to -179 degrees reads as -358 and becomes 2.
  float turn = std::atan2(c.x - b.x, c.z - b.z) - std::atan2(b.x - a.x, b.z - a.z);
  while (turn > engine::math::kPi) turn -= 2 * engine::math::kPi;
  while (turn < -engine::math::kPi) turn += 2 * engine::math::kPi;
  // The middles of the two chords lie about 6 m apart, not 12, so that is the distance the turn is
  // spread over. A turn of 0.2 rad gives 1/30, a 30 m radius.
  return std::fabs(turn) / kHalf;
}

// The fastest a car takes the racing line at s, mph.
float bendSpeed(const TrackLayout& layout, float s) {
  const float k = lineCurvature(layout, s);
  // From v² · k = grip: a 30 m radius allows the root of 210, 14.5 m/s or about 32 mph. A straight
  // gives infinity, which no race speed exceeds, and avoids dividing by zero.
  return k > 1e-6f ? std::sqrt(kCornerGrip / k) * kMphPerMetrePerSecond : engine::math::kInfinity;
}

}  // namespace

std::vector<std::string> trackProblems(const TrackData& data, const TrackLayout& layout) {
  std::vector<std::string> problems;
  auto problem = [&](std::string p) { problems.push_back(data.name + ": " + std::move(p)); };

  // The checks below take positions and distances from the layout, so they need its samples.
  if (layout.samples().empty()) {
    problem("needs at least four points on its centre line");
    return problems;
  }
  const float length = layout.length();
  if (length < kMinLength || length > kMaxLength)
    problem("a lap of " + fmt(std::round(length)) + " m, outside 1200-3000 m");
  if (data.roadWidth < 8.0f || data.roadWidth > 16.0f) problem("road width " + fmt(data.roadWidth) + " m, outside 8-16 m");
  if (data.lanes < 1 || data.lanes > 2) problem("lanes must be 1 or 2");

  // The road keeps clear of itself everywhere but next to itself.
  const float clearance = data.roadWidth + 6.0f;
  // Stays infinite when no two parts come close, so the test after the loop then reports nothing.
  float closest = engine::math::kInfinity;
  float closestAt = 0;
  for (const TrackSample& t : layout.samples()) {
    layout.forEachSampleNear({t.position.x, t.position.z}, clearance, [&](int j, float d) {
      // Samples close along the lap are the same piece of road and would always count as too near.
      // On a 12 m road the clearance is 18 m, so pairs under 54 m apart along the lap are skipped.
      if (layout.lapDistance(t.s, layout.samples()[static_cast<std::size_t>(j)].s) < 3.0f * clearance) return;
      if (d < closest) {
        closest = d;
        closestAt = t.s;
      }
    });
  }
  if (closest < clearance)
    problem("the road comes within " + fmt(std::round(closest)) + " m of itself at " + fmt(std::round(closestAt)) +
            " m");

  const auto& cps = data.checkpoints;
  if (cps.size() < 5) problem("needs at least five checkpoints");
  // The empty test must come first, as front() needs an element.
  if (cps.empty() || cps.front() != 0.0f) problem("checkpoint 0 must be the start/finish line (0)");
  if (!increasingFractions(cps)) problem("checkpoints must rise from 0 and stay below 1");
  for (std::size_t i = 1; i < cps.size(); ++i)
    if ((cps[i] - cps[i - 1]) * length < 60.0f) problem("checkpoints " + std::to_string(i - 1) + " and " + std::to_string(i) + " are less than 60 m apart");

  const auto& spawns = layout.spawnPoints();
  if (spawns.size() < 11) problem("fewer than eleven grid slots");
  const TrackSample line = layout.at(0);
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    const Vector3 offset = spawns[i].position - line.position;
    // Measured straight along the line's driving direction; negative is behind it.
    const float along = Vector3::dot(offset, line.forward);
    const TrackNearest n = layout.nearest({spawns[i].position.x, spawns[i].position.z});
    const Vector3 facing = spawns[i].rotation * Vector3::forward();
    if (along >= 0.0f || along < -80.0f) problem("grid slot " + std::to_string(i) + " is not just behind the line");
    // Keeps the slot's centre at least 1 m inside the road's edge: within 5 m of the middle on a
    // 12 m road.
    if (std::fabs(n.lateral) > data.roadWidth * 0.5f - 1.0f) problem("grid slot " + std::to_string(i) + " is off the road");
    // A dot product of 0.95 allows about 18 degrees. It is taken against the road at the slot
    // itself, so a grid on a curve may follow the curve.
    if (Vector3::dot(facing, layout.at(n.s).forward) < 0.95f)
      problem("grid slot " + std::to_string(i) + " does not face the driving direction");
  }

  if (data.raceSpeed < 40.0f || data.raceSpeed > 120.0f) problem("race speed " + fmt(data.raceSpeed) + " mph, outside 40-120");
  std::vector<float> zoneStarts;
  for (const TrackZoneData& z : data.speedLimits) zoneStarts.push_back(z.at);
  if (!increasingFractions(zoneStarts)) problem("slow zones must be in driving order within the lap");
  const auto zones = data.speedLimits.size();
  for (std::size_t i = 0; i < zones; ++i) {
    const TrackZoneData& z = data.speedLimits[i];
    const std::string name = "slow zone " + std::to_string(i);
    const float from = layout.sAtFraction(z.at);
    if (z.length < kMinZone || z.length > kMaxZone) problem(name + " is not 20-600 m long");
    // The last zone is checked against the first across the line. A lone zone is left out, since
    // the distance to its own start is 0.
    if (zones > 1 && ahead(layout, from, layout.sAtFraction(data.speedLimits[(i + 1) % zones].at)) < z.length - 0.5f)
      problem(name + " runs into the next");
    if (z.speed < 20.0f || z.speed >= data.raceSpeed) problem(name + " does not slow the cars (speed " + fmt(z.speed) + " mph)");
    bool needed = false;
    // Samples the zone until one bend is too tight for the race speed; relies on step() being
    // positive.
    for (float d = 0; d <= z.length && !needed; d += layout.step()) needed = bendSpeed(layout, from + d) < data.raceSpeed;
    if (!needed) problem(name + " is not before a corner too fast for the race speed");
  }
  // Every bend too tight for the race speed lies in a zone slow enough for it.
  for (float s = 0; s < length; s += layout.step()) {
    const float allowed = bendSpeed(layout, s);
    // The slack leaves marginal bends alone: at a race speed of 72, one that allows 71 mph
    // justifies a zone above but does not require one here.
    if (allowed >= data.raceSpeed - kZoneSpeedSlack) continue;
    bool covered = false;
    // Measuring ahead from the zone's start also covers zones that cross the line: on a 2000 m lap
    // a zone at 0.95 starts at 1900 m, and the point at 50 m lies 150 m into it.
    for (const TrackZoneData& z : data.speedLimits)
      covered = covered || (ahead(layout, layout.sAtFraction(z.at), s) <= z.length && z.speed <= allowed + kZoneSpeedSlack);
    if (!covered) {
      problem("no slow zone of at most " + fmt(std::floor(allowed)) + " mph for the bend at " + fmt(std::round(s)) + " m");
      s += 50.0f;  // one message per bend
    }
  }

  // The count needs its own test because an empty list passes as increasing.
  if (data.wrongWay.size() < 3) problem("needs at least three wrong-way blockers");
  if (!increasingFractions(data.wrongWay)) problem("wrong-way blockers must be in driving order within the lap");

  if (data.music.bpm < 90.0f || data.music.bpm > 130.0f) problem("music at " + fmt(data.music.bpm) + " bpm, outside 90-130");
  return problems;
}

}  // namespace content
