#pragma once
// The intro fly-by of a track: camera shots around the grid and the start
// gantry, a banner with the track's and the driver's names, and a SKIP
// button; the race manager starts the race when the intro hands over.
//
//   "Intro"          Start_Cutscene, Track_Camera_Manager (the shots)
//   "Intro Shot N"   the shot cameras
//   "Intro Banner", "Skip Intro"   under the HUD canvas

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kIntroName = "Intro";
inline constexpr const char* kIntroBannerName = "Intro Banner";
inline constexpr const char* kSkipIntroName = "Skip Intro";
// Shots an intro may have.
inline constexpr int kMaxIntroShots = 4;

// An intro of shots (clamped to 0..kMaxIntroShots; 0 adds nothing) around
// the grid's front; false when none was added.
bool addIntro(engine::GameObject* grid, engine::GameObject* canvas, int shots);

}  // namespace content
