// What makes a track unraceable is found before anyone drives it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"

namespace {

using content::TrackData;

// A round track of this radius, with everything a race needs.
TrackData roundTrack(float radius) {
  // The lap is about 2 * pi * radius: 250 gives some 1571 m, within the allowed 1200-3000 m, while
  // the fault cases use 120 (754 m) and 520 (3267 m) to fall outside it.
  TrackData t;
  t.name = "Round";
  for (int i = 0; i < 16; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
    t.points.push_back({radius * std::sin(a), radius * std::cos(a), 0.0f});
  }
  // Places are fractions of the lap, so at a radius of 250 these checkpoints lie about 314 m
  // apart.
  t.checkpoints = {0, 0.2f, 0.4f, 0.6f, 0.8f};
  t.wrongWay = {0.25f, 0.5f, 0.75f};
  return t;
}

// Two 600 m straights joined by hairpins of 25 m, starting half way up one.
TrackData hairpinTrack() {
  // Only the points are replaced; the name, checkpoints and wrong-way blockers of the round track
  // are kept.
  TrackData t = roundTrack(250);
  t.points.clear();
  constexpr float kPi = 3.14159265f;
  for (float z : {300.0f, 400.0f, 500.0f, 600.0f}) t.points.push_back({0, z, 0});
  // Steps 0 and 6 are left out because they would repeat the ends of the straights, (0, 600) and
  // (50, 600). Step 3 is the apex at (25, 625).
  for (int k = 1; k < 6; ++k) {
    const float a = kPi * static_cast<float>(k) / 6.0f;
    t.points.push_back({25 - 25 * std::cos(a), 600 + 25 * std::sin(a), 0});
  }
  for (float z : {600.0f, 500.0f, 400.0f, 300.0f, 200.0f, 100.0f, 0.0f}) t.points.push_back({50, z, 0});
  for (int k = 1; k < 6; ++k) {
    const float a = kPi * static_cast<float>(k) / 6.0f;
    t.points.push_back({25 + 25 * std::cos(a), -25 * std::sin(a), 0});
  }
  // Stops at 200 because the list began at 300 and the track closes on itself. The lap is about
  // 1357 m, two straights and two half circles of 25 m.
  for (float z : {0.0f, 100.0f, 200.0f}) t.points.push_back({0, z, 0});
  t.roadWidth = 10;
  return t;
}

struct Fault {
  const char* name;
  // A function rather than a finished track, so each track is built only when its own test runs.
  std::function<TrackData()> make;
  const char* problem;  // part of the message that names it
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& p : v) s += p + "\n";
  return s;
}

// The baseline for most of the fault cases: they change one thing in this same track, so the
// problem they report comes from that change.
TEST(TrackChecks, ARoundTrackWithItsPlacesIsFine) {
  const TrackData t = roundTrack(250);
  EXPECT_TRUE(content::trackProblems(t, content::TrackLayout(t)).empty())
      << joined(content::trackProblems(t, content::TrackLayout(t)));
}

class TrackFault : public ::testing::TestWithParam<Fault> {};

TEST_P(TrackFault, IsNamed) {
  const TrackData t = GetParam().make();
  const auto problems = content::trackProblems(t, content::TrackLayout(t));
  // Other problems may be reported beside the expected one. Joining the messages lets one search
  // cover them all.
  EXPECT_NE(joined(problems).find(GetParam().problem), std::string::npos) << joined(problems);
}

const Fault kFaults[] = {
    {"TooFewPoints", [] { auto t = roundTrack(250); t.points.resize(3); return t; }, "at least four points"},
    {"TooShort", [] { return roundTrack(120); }, "outside 1200-3000 m"},
    {"TooLong", [] { return roundTrack(520); }, "outside 1200-3000 m"},
    {"RoadTooWide", [] { auto t = roundTrack(250); t.roadWidth = 20; return t; }, "road width"},
    {"CheckpointsOutOfOrder", [] { auto t = roundTrack(250); t.checkpoints = {0, 0.5f, 0.3f, 0.7f, 0.9f}; return t; },
     "checkpoints must rise"},
    {"FirstCheckpointOffTheLine", [] { auto t = roundTrack(250); t.checkpoints = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}; return t; },
     "checkpoint 0 must be the start/finish line"},
    {"CheckpointsCrowded", [] { auto t = roundTrack(250); t.checkpoints = {0, 0.02f, 0.4f, 0.6f, 0.8f}; return t; },
     "less than 60 m apart"},
    {"TwoBlockers", [] { auto t = roundTrack(250); t.wrongWay = {0.3f, 0.6f}; return t; }, "three wrong-way blockers"},
    {"MusicTooFast", [] { auto t = roundTrack(250); t.music.bpm = 150; return t; }, "outside 90-130"},
    {"HairpinWithoutSlowZone", hairpinTrack, "no slow zone of at most"},
    {"SlowZoneOnAStraight", [] { auto t = roundTrack(250); t.speedLimits = {{0.5f, 60, 40}}; return t; },
     "is not before a corner too fast for the race speed"},
    {"SlowZoneFasterThanTheRace", [] { auto t = roundTrack(250); t.speedLimits = {{0.5f, 60, 80}}; return t; },
     "does not slow the cars"},
    {"HairpinZoneTooFast",
     [] {
       TrackData t = hairpinTrack();
       const content::TrackLayout bare(t);
       // The zone starts 150 m before the apex, well ahead of the bend, which begins about 39 m
       // before it. wrap keeps a start that falls behind the line within the lap. Only the speed
       // of 60 is at fault: the same zones at 25 pass in the last test.
       for (float apex : bare.cornersTighterThan(35)) t.speedLimits.push_back({bare.wrap(apex - 150) / bare.length(), 250, 60});
       return t;
     },
     "no slow zone of at most"},
    {"RoadCrossesItself",
     [] {
       auto t = roundTrack(250);
       t.points.clear();
       for (int i = 0; i < 24; ++i) {
         const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
         // A figure of eight: points 0 and 12 both fall on the origin, where the two halves cross.
         t.points.push_back({300 * std::sin(a), 220 * std::sin(2 * a), 0});
       }
       return t;
     },
     "of itself"},
};

INSTANTIATE_TEST_SUITE_P(Tracks, TrackFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrackChecks, SlowZonesThroughTheHairpinsMakeThemFine) {
  TrackData t = hairpinTrack();
  const content::TrackLayout bare(t);
  for (float apex : bare.cornersTighterThan(35)) t.speedLimits.push_back({bare.wrap(apex - 150) / bare.length(), 250, 25});
  // Both hairpins must have been found, one zone for each, before the result below says anything
  // about slow zones.
  ASSERT_EQ(t.speedLimits.size(), 2u);
  EXPECT_TRUE(content::trackProblems(t, content::TrackLayout(t)).empty())
      << joined(content::trackProblems(t, content::TrackLayout(t)));
}

}  // namespace
