#pragma once
// The race's results panel, shown at the player's finish: the award icon,
// the player's name, place and verdict, the coin total, and the list of
// racers (place with the medal of the first three rows, name, time) in a
// scroll view; RESTART runs the race again, GARAGE goes back to "Garage".
//
//   "Race Finish UI"   the race manager's finish root, with Start_Finish_UI
//     "Finish Menu"    the card, hidden until the finish

namespace engine {
class GameObject;
}
namespace Tervane {
class Race_Manager;
}

namespace content {

inline constexpr const char* kRaceFinishUIName = "Race Finish UI";
inline constexpr const char* kFinishMenuName = "Finish Menu";
inline constexpr const char* kRestartButtonName = "Restart";
inline constexpr const char* kGarageButtonName = "Garage";

// Builds the panel under the HUD canvas for rows results rows and wires it
// to the race manager (its finish root); raceUI is hidden at the finish.
void buildResultsPanel(engine::GameObject* canvas, engine::GameObject* raceUI, Tervane::Race_Manager& race, int rows);

}  // namespace content
