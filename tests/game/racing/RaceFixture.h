#pragma once
// A small race scene for the race's tests: a Race_Manager with its player
// and opponent templates (bare test cars, each with a Car_Position named as
// asked), a row of spawn points facing +x, the countdown, the control
// component below the manager, the HUD's place and lap labels and a
// checkpoint chain. Each part can be left out to show how the race copes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "tests/support/TestRig.h"

namespace engine {
class BoxCollider;
class Text;
}  // namespace engine
namespace game {
class Car_Position;
class Checkpoint_Trigger;
class Start_Counter;
}  // namespace game
namespace Tervane {
class InputSystem;
class Race_Manager;
}  // namespace Tervane

namespace race_test {

inline constexpr const char* kSceneName = "Test Track";

struct Race;

struct RaceSetup {
  // The player's templates by car number, by racer name; nullopt leaves the
  // entry unset.
  std::vector<std::optional<std::string>> playerCars{std::nullopt, "Red", "Blue"};
  std::vector<std::string> opponents{"Ana", "Ben", "Cleo"};
  int spawnPoints = 11;
  std::vector<int> emptySpawns;  // spawn entries left unset
  // Checkpoints 40 m apart along +x, checkpoint 0 at the origin.
  int checkpoints = 4;
  bool checkpointManager = true;
  // The drivers' path "Path_1": waypoints 40 m apart along +x, 20 m past
  // the checkpoints; -1 leaves the path object out.
  int waypoints = 4;
  int markers = 0;  // rank markers per car
  bool countdown = true;
  bool controls = true;
  bool labels = true;
  bool miniMap = false;
  bool settingsLoader = false;
  bool startCutscene = false;
  bool playerTagged = true;  // the player's templates carry "Player"
  // Runs last while the scene is built, for parts a test adds itself.
  std::function<void(Race&)> extra;
};

struct Race {
  Tervane::Race_Manager* manager = nullptr;
  Tervane::InputSystem* input = nullptr;
  game::Start_Counter* counter = nullptr;
  engine::Text* place = nullptr;
  engine::Text* lap = nullptr;
  std::vector<engine::GameObject*> spawns;  // by index, null where left empty
  std::vector<game::Checkpoint_Trigger*> checkpoints;

  // The spawned car of a slot, its record and its collider.
  game::Car_Position* record(int slot) const;
  engine::GameObject* car(int slot) const;
  engine::BoxCollider* collider(int slot) const;
  int slots() const;
  // The car enters checkpoint i's volume.
  void cross(int slot, int checkpoint) const;
  // One full lap from checkpoint 1 round to checkpoint 0.
  void driveLap(int slot) const;
};

// Registers and loads the scene on the test's engine and runs its first frame.
Race loadRace(vehicle_test::TestEngine& t, const RaceSetup& setup = {});

}  // namespace race_test
