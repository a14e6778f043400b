#pragma once
// The scene of one track, built from its data: sky and sun, the ground and
// the road, walls where leaving the road would cut the course, the start
// gantry, the scenery and the landmark, the street lights, and the places
// the race uses, as objects found by name:
//   "Checkpoints"   children "Checkpoint 0", "Checkpoint 1", ... in driving
//                   order: trigger boxes on layer 2, checkpoint 0 on the
//                   start/finish line
//   "Spawn Points"  children "Spawn 0", "Spawn 1", ...: the grid behind the
//                   line, front row first, facing the driving direction
//   "Path_1"        children "Way 0", "Way 1", ...: the racing line, a loop
//   "Speed Limits"  children "Speed Limit 0", ...: each the trigger boxes
//                   ("Piece 0", ...) on layer 2 of one slow zone
//   "Wrong Way"     children "Blocker 0", ...: trigger boxes on layer 2 with
//                   a wall mesh, along the lap in driving order
//   "Scenery"       everything the trees switch hides
//   "Music"         the track's music source, looping
//   "Settings"      the settings loader (music, plain sky, trees)
// The road and the ground lie on the drive-surface layer.
// The race (content/race) comes with them: its manager spawns the cars on
// the grid when the scene starts.

namespace engine {
class Scene;
}

namespace content {

class TrackLayout;

inline constexpr const char* kCheckpointsName = "Checkpoints";
inline constexpr const char* kSpawnPointsName = "Spawn Points";
inline constexpr const char* kPathName = "Path_1";
inline constexpr const char* kSpeedLimitsName = "Speed Limits";
inline constexpr const char* kWrongWayName = "Wrong Way";
inline constexpr const char* kSceneryName = "Scenery";
inline constexpr const char* kTrackMusicName = "Music";
inline constexpr const char* kTrackSettingsName = "Settings";

// Builds the scene of track levelID (its index in the level list).
void buildTrackScene(engine::Scene& scene, int levelID);

// The layout of track levelID, worked out once per run; null outside the list.
const TrackLayout* trackLayout(int levelID);

}  // namespace content
