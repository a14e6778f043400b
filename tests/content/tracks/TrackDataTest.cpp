// The nine tracks as data: they load, they can be raced on, and they differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/tracks/LevelList.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackScenery.h"
#include "content/tracks/TrackScene.h"
#include "content/tracks/TrackTerrain.h"
#include "engine/core/Log.h"
#include "tests/content/tracks/TrackTestNames.h"

namespace {

using content::TrackData;
using content::TrackLayout;
using engine::Vector3;

// Builds the nine tracks from their data and measures the results. The track number is the shared
// key: `trackList()` gives the description and `trackLayout()` the geometry made from it, and
// `EachTrack` hands both to its tests for numbers 0 to 8. Most geometry checks turn a world
// position into a distance along the lap with `nearest()`, or project it on the line's forward
// direction, and compare that with the road width or the order of driving. The first and last
// tests look at the set as a whole, since variety can't be judged from one track.
TEST(TrackList, NineTracksInTheLevelListsOrder) {
  engine::LogCapture log;
  const auto& tracks = content::trackList();
  ASSERT_EQ(tracks.size(), content::kLevelList.size());
  std::set<std::string> settings;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    EXPECT_EQ(tracks[i].id, static_cast<int>(i));
    EXPECT_EQ(tracks[i].name, content::kLevelList[i]);
    settings.insert(tracks[i].setting);
  }
  EXPECT_EQ(settings.size(), tracks.size()) << "every track has a setting of its own";
  EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0);
  EXPECT_EQ(content::findTrack(9), nullptr);
  EXPECT_EQ(content::trackLayout(-1), nullptr);
}

class EachTrack : public ::testing::TestWithParam<int> {
 protected:
  // The index is unchecked, and `layout()` below dereferences its pointer without a test, so the
  // parameter range must stay within the track list.
  const TrackData& data() const { return content::trackList()[static_cast<std::size_t>(GetParam())]; }
  const TrackLayout& layout() const { return *content::trackLayout(GetParam()); }
};

TEST_P(EachTrack, HasNothingThatStopsARace) {
  // Each problem becomes a failure of its own and the loop goes on, so one run reports them all;
  // an empty list passes.
  for (const std::string& problem : content::trackProblems(data(), layout())) ADD_FAILURE() << problem;
}

TEST_P(EachTrack, IsAClosedLoop) {
  const auto& samples = layout().samples();
  ASSERT_GT(samples.size(), 500u);
  // The last sample is not a copy of the first but lies one step before it, so the gap across the
  // join is one step and not zero.
  const float closing = Vector3::distance(samples.back().position, samples.front().position);
  EXPECT_NEAR(closing, layout().step(), 0.05f);
  // The heading turns once round, whichever way the track runs.
  double turn = 0;
  // Curvature times step is the angle turned in radians. A circle of radius 100 m is 628.3 m long
  // with curvature 0.01, which sums to 6.283. A figure of eight would cancel out to about 0 and
  // fail.
  for (std::size_t i = 0; i < samples.size(); ++i) turn += samples[i].curvature * layout().step();
  EXPECT_NEAR(std::fabs(turn), 2 * 3.14159265, 0.05);
  EXPECT_GE(layout().length(), 1200.0f);
  EXPECT_LE(layout().length(), 3000.0f);
}

TEST_P(EachTrack, CheckpointsRunInDrivingOrderFromTheLine) {
  const auto& cps = layout().checkpoints();
  ASSERT_EQ(cps.size(), data().checkpoints.size());
  ASSERT_GE(cps.size(), 5u);
  EXPECT_LT(Vector3::distance(cps[0].position, layout().startLine().position), 0.01f);
  float last = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const float s = layout().nearest({cps[i].position.x, cps[i].position.z}).s;
    if (i > 0) {
      EXPECT_GT(s, last) << i;
    }
    // Checkpoint 0 sits on the line, where the nearest distance may come out near 0 or near the
    // full lap length. It counts as 0, or checkpoint 1 could be compared with a value such as 1999
    // and fail.
    last = i > 0 ? s : 0.0f;
    EXPECT_GE(cps[i].size.x, data().roadWidth) << "spans the road";
  }
}

TEST_P(EachTrack, GridStandsOnTheRoadBehindTheLine) {
  const auto& spawns = layout().spawnPoints();
  ASSERT_GE(spawns.size(), 11u);
  const content::TrackSample line = layout().at(0);
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    // The projection on the line's forward direction is negative behind the line: a slot 12 m back
    // gives -12, whatever its offset to the side.
    const float along = Vector3::dot(spawns[i].position - line.position, line.forward);
    EXPECT_LT(along, -5.0f) << i;
    EXPECT_GT(along, -70.0f) << i;
    // Slots stand two to a row, so each is compared with the one two places earlier, in the row in
    // front. Slots 0 and 1 have no row ahead of them.
    if (i >= 2) {
      const float ahead = Vector3::dot(spawns[i].position - spawns[i - 2].position, line.forward);
      EXPECT_LT(ahead, -6.0f) << "rows run back from the front, slot " << i;
    }
  }
}

TEST_P(EachTrack, WaypointsLoopAlongTheRoad) {
  const auto& ways = layout().waypoints();
  ASSERT_GE(ways.size(), 60u);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    // The index wraps, so the gap from the last waypoint back to the first is held to the same 10
    // to 20 m.
    const Vector3 next = ways[(i + 1) % ways.size()];
    const float d = Vector3::distance(ways[i], next);
    EXPECT_GE(d, 10.0f) << i;
    EXPECT_LE(d, 20.0f) << i;
    // Keeps 1.5 m between a waypoint and the road's edge: on a 12 m road it must lie within 4.5 m
    // of the centre.
    EXPECT_LT(layout().nearest({ways[i].x, ways[i].z}).distance, data().roadWidth * 0.5f - 1.5f) << i;
  }
  // The first is just past the line.
  const float first = layout().nearest({ways[0].x, ways[0].z}).s;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 30.0f);
}

TEST_P(EachTrack, SceneryIsDenseNearTheRoad) {
  const content::TrackTerrain terrain(data(), layout());
  int near = 0;
  for (const content::SceneryItem& item : content::placeScenery(data(), layout(), terrain))
    if (layout().nearest({item.position.x, item.position.z}).distance <= 40.0f) ++near;
  // The count is taken per kilometre so that long and short tracks meet the same density: a 2000 m
  // lap needs at least 300 items within 40 m.
  EXPECT_GE(near / (layout().length() / 1000.0f), 150.0f);
}

TEST_P(EachTrack, StoresThePlacesOfTheZonesToCome) {
  EXPECT_GE(layout().wrongWayBlockers().size(), 3u);
  EXPECT_EQ(layout().wrongWayBlockers().size(), data().wrongWay.size());
  // The loop below indexes both lists with one counter, so a difference in size has to end the
  // test here.
  ASSERT_EQ(layout().speedLimitZones().size(), data().speedLimits.size());
  for (std::size_t i = 0; i < data().speedLimits.size(); ++i) {
    const content::TrackZone& zone = layout().speedLimitZones()[i];
    EXPECT_FLOAT_EQ(zone.speed, data().speedLimits[i].speed);
    // Pieces short enough to follow the road, end to end over the zone.
    EXPECT_GE(static_cast<float>(zone.boxes.size()) * 20.0f, data().speedLimits[i].length) << i;
    // With the check above, a 90 m zone needs at least five boxes, as four account for only 80 m.
    // The limit here leaves 2 m over the 20 m piece.
    for (const content::TrackBox& box : zone.boxes) EXPECT_LE(box.size.z, 22.0f) << i;
  }
  EXPECT_GE(layout().outline().size(), 100u) << "the minimap's outline";
}

INSTANTIATE_TEST_SUITE_P(Tracks, EachTrack, ::testing::Range(0, 9), tracktest::nameOfTrack);

// The longest run of the lap straighter than this radius, metres.
float longestStraight(const TrackLayout& layout, float radius) {
  // Two laps are walked so that a straight crossing the line counts as one: 300 m at the end of
  // the lap and 400 m at its start give 700, where a single lap would find only 400.
  float best = 0, run = 0;
  for (int lap = 0; lap < 2; ++lap)
    for (const content::TrackSample& t : layout.samples()) {
      // Curvature is one over the radius, so a radius of 1000 m accepts samples below 0.001 either
      // way; a single sharper one starts the run again from 0.
      run = std::fabs(t.curvature) < 1.0f / radius ? run + layout.step() : 0.0f;
      best = std::max(best, run);
    }
  // A track with no sharper sample at all would run on through both laps, so the result is capped
  // at one lap.
  return std::min(best, layout.length());
}

TEST(TrackVariety, HillsAStraightFastAndTechnicalTracks) {
  int hilly = 0, straight = 0, flowing = 0, technical = 0;
  std::set<float> widths;
  for (int i = 0; i < 9; ++i) {
    const TrackLayout& layout = *content::trackLayout(i);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& t : layout.samples()) {
      lo = std::min(lo, t.position.y);
      hi = std::max(hi, t.position.y);
    }
    // The groups are counted separately and a track may fall in several, but never in both flowing
    // and technical: one needs no tight corners, the other six or more.
    if (hi - lo >= 25.0f) ++hilly;
    if (longestStraight(layout, 1000.0f) >= 700.0f) ++straight;
    const auto tight = layout.cornersTighterThan(35.0f);
    if (tight.empty() && layout.tightestRadius(0, layout.length()) > 30.0f) ++flowing;
    if (tight.size() >= 6) ++technical;
    widths.insert(content::trackList()[static_cast<std::size_t>(i)].roadWidth);
  }
  EXPECT_GE(hilly, 2);
  EXPECT_GE(straight, 1);
  EXPECT_GE(flowing, 2);
  EXPECT_GE(technical, 2);
  EXPECT_GE(widths.size(), 4u);
}

}  // namespace
