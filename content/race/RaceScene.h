#pragma once
// The race in a track scene: the race manager with the player's cars (by car
// number) and the opponents, the grid, the checkpoint triggers, the chase
// camera, the HUD (place and lap at the top, the minimap with the course,
// the start and race roots), the control component with its on-screen
// controls and pause panel, and the countdown. The cars themselves are
// spawned by the race manager when the scene starts. The track's path,
// slow zones and wrong-way blockers get their race components here.
//
// The tree (names are stable, tests and screenshots look them up):
//   "Race Manager"     InputSystem, Pause_Menu, Race_Manager
//   "Camera Rig"       SmoothFollow2 > "Camera Shake" > "Main Camera" (tag MainCamera)
//   "Race HUD"         canvas: "Start UI", "Race UI" (place, lap, minimap),
//                      "Mobile Controls", "Pause Panel"
//   "Countdown"        Start_Counter with its beep and four pictures
//   "Race Report"      writes the racers into the run report

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kRaceManagerName = "Race Manager";
inline constexpr const char* kRaceHudName = "Race HUD";
inline constexpr const char* kStartUIName = "Start UI";
inline constexpr const char* kRaceUIName = "Race UI";
inline constexpr const char* kPlaceLabelName = "Place";
inline constexpr const char* kLapLabelName = "Lap";
inline constexpr const char* kCountdownName = "Countdown";
inline constexpr const char* kRaceTimeLabelName = "Race Time";

// On the command line: the player's computer driver drives the player's car.
inline constexpr const char* kAutopilotFlag = "--autopilot";

// The road and the ground lie on this layer, which the drivers' obstacle
// rays leave out: a rise of the road ahead is no obstacle.
inline constexpr int kDriveSurfaceLayer = 8;

struct RaceTrack {
  int levelID = 0;                            // its index in the level list
  std::string name;                           // shown by the intro
  engine::GameObject* checkpoints = nullptr;  // children: trigger volumes in driving order, 0 on the line
  engine::GameObject* spawnPoints = nullptr;  // children: the grid, front first
  engine::GameObject* path = nullptr;         // children: the drivers' waypoints in driving order
  engine::GameObject* speedLimits = nullptr;  // children: the slow zones, each of trigger boxes
  std::vector<float> zoneSpeeds;              // mph, per slow zone (missing: the zone's own 40)
  engine::GameObject* wrongWay = nullptr;     // children: the blockers in driving order, each a
                                              // passable box with a renderer
  std::vector<engine::Vector2> outline;       // the course from above (x, z), for the minimap
  float raceSpeed = 72.0f;                    // mph: the computer drivers' top speed
  int introShots = 0;                         // camera shots of the intro fly-by; 0: none
};

// Call once the track's places exist.
void addRace(const RaceTrack& track);

}  // namespace content
