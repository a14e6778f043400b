/*
 * Sets up the grid from the saved choices, runs a timed start, then reacts to the scores and
 * finishes that are reported to it. start() gives the per-slot vectors one entry for each racer,
 * and the later steps index them by slot without searching. The start sequence releases the
 * clutches and starts the clocks. From then on a posted score re-sorts the shared Racer_Position
 * entries and hands the new ranks back to the cars. A recorded finish fixes a racer's place ahead
 * of the live ranking, and the player's own finish opens the results.
 */
#include "game/racing/race/Race_Manager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/minimap/MapEntity.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/PlayerMarker.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerName.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Pause_Menu.h"
#include "game/racing/race/ProgressScore.h"
#include "game/racing/race/RaceTimeText.h"
#include "game/racing/race/Start_Counter.h"
#include "game/racing/race/Start_Cutscene.h"
#include "game/racing/race/Start_Finish_UI.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/racing/vehicle/Nitro_Feature.h"

namespace Tervane {

namespace prefs = engine::SavedPrefs;
using engine::GameObject;
using game::Car_AI;
using game::Car_Position;

namespace {

constexpr float kFanOutStep = 3.0f;  // m between cars placed beside the grid

// True for an empty string as well, since the search then finds nothing.
bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\n\r\f\v");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\n\r\f\v");
  return s.substr(first, last - first + 1);
}

// An unset reference is skipped, so a scene may leave out any of these UI parts.
void setActive(const engine::Ref<GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

}  // namespace

void Race_Manager::start() {
  engine::AudioListener::setVolume(1.0f);
  engine::Time::setTimeScale(timeScale);
  // A saved rate of 25 or less, and the default 0 when none is saved, leaves the frame rate as it
  // is.
  if (const int fps = prefs::getInt(game::PrefKeys::kTargetFPS, 0); fps > 25)
    engine::Application::setTargetFrameRate(fps);
  // Has to run before the slots are counted below, because the count is taken from opponentCount.
  ApplySelectedRaceSettings();
  setActive(startUI, false);
  setActive(raceUI, false);
  setActive(mobileControls, false);

  finishUI = engine::findObjectOfType<game::Start_Finish_UI>(true);
  if (finishUI) finishUI->ResetRaceTimers();
  if (auto* counter = engine::findObjectOfType<game::Start_Counter>())
    counter->timeScale = timeScale;
  else
    engine::log::error("No Start_Counter in the scene; the race starts without a countdown.", this);

  // The player plus the opponents: 5 opponents make 6 slots. Without opponent templates this is 1
  // and the player races alone.
  const int slots = 1 + GetAvailableOpponentCount();
  // Lifts a saved 0 or negative number to car 1. A number past the end of the list is dealt with
  // in GetSelectedPlayerPrefab.
  const int carID = std::max(FirstPlayableCarID, prefs::getInt(CarIDKey, FirstPlayableCarID));
  std::shared_ptr<engine::Prefab> player = GetSelectedPlayerPrefab(carID);
  if (!player) {
    engine::log::error("No player car template is set on the Race_Manager; no race is set up.", this);
    // Leaves before the slot vectors are filled and before the start is begun. With positions
    // empty, Update_Position turns down any id.
    return;
  }
  // Slot 0 takes the player's template and slot k takes opponent k - 1. A null template is kept in
  // the list so that the later slots do not move up.
  totalRacerPrefabs.assign(1, player);
  for (int k = 1; k < slots; ++k) totalRacerPrefabs.push_back(GetRacerPrefab(k - 1));

  // These two are sized here because spawnRacer writes them by index, while positions and
  // sortedPositions are emptied because it appends to them. The loop must therefore run upward
  // from 0, or positions[i] would no longer belong to slot i.
  carPositions.assign(static_cast<std::size_t>(slots), nullptr);
  racerNames.assign(static_cast<std::size_t>(slots), std::string());
  positions.clear();
  sortedPositions.clear();
  for (int i = 0; i < slots; ++i) spawnRacer(i, totalRacerPrefabs[static_cast<std::size_t>(i)].get());

  // Looked up by tag, so it depends on the spawning above. The name is read from the record after
  // spawnRacer has put the saved name there.
  if (GameObject* car = GameObject::findWithTag("Player")) {
    if (auto* record = car->getComponent<Car_Position>()) {
      playerName = record->RacerName;
      playerPosition = record;
    } else {
      engine::log::error("The car tagged Player carries no Car_Position; the HUD shows no place or lap.", car);
    }
    if (auto* controller = car->getComponent<EasyCarController>())
      controller->Clutch = true;
    else
      engine::log::error("The car tagged Player has no EasyCarController; it is not held on the grid.", car);
  } else {
    engine::log::error("No car tagged Player after spawning; the player's template must carry the tag.", this);
  }

  // Has to come before StartRace_Button below, whose sequence sets canControl to true. Locked
  // afterwards, the player could be left without control.
  if (auto* input = engine::findObjectOfType<InputSystem>())
    input->canControl = false;
  else
    engine::log::error("No InputSystem in the scene; the race cannot grant the player control.", this);

  if (setupMiniMapRacers) startSequence(SetupMiniMapRacers());
  if (!startCutscene) StartRace_Button();
}

// The values set on the component serve as defaults and are clamped too: a saved lap count of 12
// becomes 8, and a default of 1 becomes 2.
void Race_Manager::ApplySelectedRaceSettings() {
  totalLaps = std::clamp(prefs::getInt(LapCountKey, totalLaps), MinLapCount, MaxLapCount);
  opponentCount = std::clamp(prefs::getInt(OpponentCountKey, opponentCount), MinOpponentCount, MaxOpponentCount);
}

// Zero is possible only without templates; otherwise the result lies between 3 and 10, even if
// there are fewer templates than that, because GetRacerPrefab reuses them.
int Race_Manager::GetAvailableOpponentCount() const {
  if (racerPrefabs.empty()) return 0;
  return std::clamp(opponentCount, MinOpponentCount, MaxOpponentCount);
}

// An index outside the list and an unset entry are treated alike: both log a warning and fall back
// to the first usable car. The result is null only when that search finds nothing, and start()
// then gives up.
std::shared_ptr<engine::Prefab> Race_Manager::GetSelectedPlayerPrefab(int selectedCarID) const {
  if (selectedCarID >= 0 && selectedCarID < static_cast<int>(playerPrefabs.size()) &&
      playerPrefabs[static_cast<std::size_t>(selectedCarID)])
    return playerPrefabs[static_cast<std::size_t>(selectedCarID)];
  engine::log::warning("The selected player car " + std::to_string(selectedCarID) +
                           " is not configured; the first available player car is used.",
                       this);
  const int first = GetFirstAvailablePlayerPrefabID();
  return first < 0 ? nullptr : playerPrefabs[static_cast<std::size_t>(first)];
}

// Car 0 is passed over when the list has more than one entry; a list of one can only offer car 0,
// so it is accepted there. Returns -1 when no entry in the searched range is set.
int Race_Manager::GetFirstAvailablePlayerPrefabID() const {
  const int from = playerPrefabs.size() > 1 ? FirstPlayableCarID : 0;
  for (int i = from; i < static_cast<int>(playerPrefabs.size()); ++i)
    if (playerPrefabs[static_cast<std::size_t>(i)]) return i;
  return -1;
}

std::shared_ptr<engine::Prefab> Race_Manager::GetRacerPrefab(int opponentIndex) const {
  // Also keeps the remainder below from dividing by zero.
  if (racerPrefabs.empty()) return nullptr;
  // With 3 templates, opponents 0 to 4 get templates 0, 1, 2, 0, 1.
  return racerPrefabs[static_cast<std::size_t>(opponentIndex) % racerPrefabs.size()];
}

// Searches from the back, so cars without a place of their own line up beside the last spawn point
// that is set.
GameObject* Race_Manager::GetFallbackSpawn() const {
  for (auto it = spawnPositions.rbegin(); it != spawnPositions.rend(); ++it)
    if (GameObject* g = it->get()) return g;
  return nullptr;
}

engine::Vector3 Race_Manager::GetSpawnPosition(int racerIndex) const {
  const int length = static_cast<int>(spawnPositions.size());
  if (racerIndex >= 0 && racerIndex < length)
    if (GameObject* g = spawnPositions[static_cast<std::size_t>(racerIndex)].get()) return g->transform().position();
  if (GameObject* fallback = GetFallbackSpawn()) {
    // With 4 spawn points, slot 4 gets 1 step and stands 3 m to the right of the last one, and
    // slot 5 gets 2 steps, 6 m. The lower bound of 1 keeps a slot whose own entry is empty from
    // landing on the fallback point itself.
    const float steps = static_cast<float>(std::max(1, racerIndex - length + 1));
    return fallback->transform().position() + fallback->transform().right() * (kFanOutStep * steps);
  }
  // With no spawn point at all the cars stand in a row from the origin: slot 0 at 0 m, slot 2 at 6
  // m.
  return engine::Vector3::right() * (kFanOutStep * static_cast<float>(racerIndex));
}

// Makes the same choices in the same order as GetSpawnPosition; keep the two in step, or a car
// would stand at one point and face the way of another.
engine::Quaternion Race_Manager::GetSpawnRotation(int racerIndex) const {
  const int length = static_cast<int>(spawnPositions.size());
  if (racerIndex >= 0 && racerIndex < length)
    if (GameObject* g = spawnPositions[static_cast<std::size_t>(racerIndex)].get()) return g->transform().rotation();
  if (GameObject* fallback = GetFallbackSpawn()) return fallback->transform().rotation();
  return engine::Quaternion::identity();
}

// Tries the saved name, then the name on the car's record, then "Player". Blank names are replaced
// before trimming, so shownPlayerName receives text that is not empty.
std::string Race_Manager::GetSavedPlayerName(const std::string& fallbackName) {
  std::string name = prefs::getString(PlayerNameKey, fallbackName);
  if (isBlank(name)) name = fallbackName;
  if (isBlank(name)) name = "Player";
  return game::shownPlayerName(trimmed(name));
}

// Fills one slot whatever goes wrong: without a template or a Car_Position the slot still gets its
// name and ranking entry, with a null record. Dropping it instead would shift the index of the
// slots after it.
void Race_Manager::spawnRacer(int slot, const engine::Prefab* prefab) {
  const auto index = static_cast<std::size_t>(slot);
  GameObject* car = prefab ? engine::instantiate(*prefab, GetSpawnPosition(slot), GetSpawnRotation(slot)) : nullptr;
  auto* record = car ? car->getComponent<Car_Position>() : nullptr;
  if (!car) {
    engine::log::error("Racer slot " + std::to_string(slot) + " has no car template; the slot stays empty.", this);
  } else if (!record) {
    engine::log::error(
        car->name() + " carries no Car_Position; racer slot " + std::to_string(slot) + " is neither ranked nor timed.",
        car);
  } else {
    // Only the player's car takes the saved name; opponents keep the name on their own record.
    if (slot == 0) record->RacerName = GetSavedPlayerName(record->RacerName);
    record->displayPosition = false;
    record->RacerID = slot;
  }
  if (car) {
    if (auto* ai = car->getComponent<Car_AI>())
      ai->raceStarted = false;
    else
      engine::log::error(car->name() + " has no Car_AI; its race clock never runs.", car);
  }
  // The record's name comes first, then the car object's name, then an empty string for a slot
  // without a car.
  const std::string name = record ? record->RacerName : car ? car->name() : std::string();
  carPositions[index] = record;
  racerNames[index] = name;
  // Both lists hold the same object, so a score written through positions is seen in
  // sortedPositions without copying.
  auto entry = std::make_shared<Racer_Position>(Racer_Position{slot, name, 0.0f});
  positions.push_back(entry);
  sortedPositions.push_back(entry);
}

engine::Sequence Race_Manager::SetupMiniMapRacers() {
  co_await engine::NextFrame{};
  engine::MiniMap* map = nullptr;
  // Looks up to 20 times with 0.1 s between, about 2 s in all, and stops waiting once a map is
  // found. If none turns up the sequence ends and the race goes on without icons.
  for (int tries = 0; tries < 20; ++tries) {
    map = engine::MiniMap::active();
    // The map may sit in a HUD part that shows only once the race starts.
    if (!map) map = engine::findObjectOfType<engine::MiniMap>(true);
    if (map) break;
    co_await engine::WaitForSeconds{0.1f};
  }
  if (!map) co_return;

  if (GameObject* player = GameObject::findWithTag("Player")) {
    map->setTarget(&player->transform());
    // Added only if the car has no marker yet, so a template may bring its own.
    if (!player->getComponent<engine::PlayerMarker>()) player->addComponent<engine::PlayerMarker>();
  }
  // Slots without a Car_Position are passed over and get no icon. Slot 0 is drawn in the player's
  // colour.
  for (std::size_t slot = 0; slot < carPositions.size(); ++slot)
    if (Car_Position* record = carPositions[slot].get()) ConfigureMiniMapEntity(*record, slot == 0);
}

void Race_Manager::ConfigureMiniMapEntity(Car_Position& carPosition, bool isPlayer) {
  GameObject& car = carPosition.gameObject();
  auto* entity = car.getComponent<engine::MapEntity>();
  // An entity already on the car is reused, and the settings below then replace its own.
  if (!entity) entity = car.addComponent<engine::MapEntity>();
  entity->setTarget(&car.transform());
  entity->setLabel(isBlank(carPosition.RacerName) ? car.name() : carPosition.RacerName);
  entity->setInteractable(false);
  entity->setClampToEdge(true);
  entity->setDestroyWithTarget(true);
  entity->setRenderDelay(0.1f);
  entity->setRotateWithTarget(true);
  entity->setColor(isPlayer ? playerMiniMapIconColor : racerMiniMapIconColor);
  entity->setSize(miniMapIconSize);
  entity->setOffScreenSize(miniMapOffScreenIconSize);
}

void Race_Manager::Show_StartUI() { StartRace_Button(); }

// dontGetKey lets this through once. StartRace neither reads nor sets that flag.
void Race_Manager::StartRace_Button() {
  if (dontGetKey) return;
  if (GameObject* player = GameObject::findWithTag("Player"))
    if (auto* audio = player->getComponent<EasyCarAudio>(); audio && audio->engineSource)
      audio->engineSource->setVolume(audio->engineStartVolume);
  if (auto* intro = engine::findObjectOfType<game::Start_Cutscene>()) intro->Start_Race();
  startSequence(startSteps());
  dontGetKey = true;
}

void Race_Manager::StartRace() { startSequence(startSteps()); }

// Runs the start as timed steps. With timeScale 1 and counterNumbers 3 the counter begins at 1 s
// and the start signal falls at 4 s; the player's shaking ends startDuration later, and the
// reverse check is switched on 1 s after that.
engine::Sequence Race_Manager::startSteps() {
  // Input is granted before the countdown while the clutch still holds the car, so the throttle
  // can already be pressed when the signal reads it.
  if (auto* input = engine::findObjectOfType<InputSystem>()) input->canControl = true;
  setActive(startUI, false);
  setActive(raceUI, true);
  auto* local = getComponentInChildren<InputSystem>(true);
  if (!local)
    engine::log::error("No InputSystem on or below the Race_Manager; the on-screen controls stay hidden.", this);
  setActive(mobileControls, local && local->controlType == InputType::Mobile);
  co_await engine::WaitForSeconds{1.0f};

  if (auto* counter = engine::findObjectOfType<game::Start_Counter>()) counter->StartCounter();
  // This wait sets the moment of the signal, not the counter, so it must match the countdown: at
  // timeScale 1.5 with 3 numbers it lasts 4.5 s. It runs even when the scene has no counter.
  co_await engine::WaitForSeconds{timeScale * static_cast<float>(counterNumbers)};

  // The start signal.
  for (Car_AI* ai : engine::findObjectsOfType<Car_AI>()) {
    // Clock and clutch are handled in one pass with no wait between them, so a car's time begins
    // as it is released.
    ai->StartRaceClock();
    if (auto* controller = ai->getComponent<EasyCarController>()) controller->Clutch = false;
  }
  GameObject* playerCar = GameObject::findWithTag("Player");
  // Used again after the waits below and tested each time. playerAudio stays a plain pointer
  // because it is not used past the next wait.
  engine::Ref<EasyCarController> player = playerCar ? playerCar->getComponent<EasyCarController>() : nullptr;
  auto* playerAudio = playerCar ? playerCar->getComponent<EasyCarAudio>() : nullptr;
  // Repeats the release for a player's car that has no Car_AI and was therefore missed by the loop
  // above.
  if (player) player->Clutch = false;
  if (playerAudio) {
    playerAudio->stopRandom = true;
    // The player's tyres skid only with the throttle above 0.6 at the signal; the cars tagged
    // Racer below do so regardless.
    if (player && player->throttleInput > 0.6f) playerAudio->StartSkid();
  }
  for (GameObject* racer : GameObject::findGameObjectsWithTag("Racer"))
    if (auto* audio = racer->getComponent<EasyCarAudio>()) audio->StartSkid();
  if (auto* pause = engine::findObjectOfType<game::Pause_Menu>()) pause->raceIsStarted = true;
  if (auto* nitro = engine::findObjectOfType<game::Nitro_Feature>()) nitro->raceIsStarted = true;
  // Without a player controller this part of the wait is zero and the sequence carries on.
  co_await engine::WaitForSeconds{player ? player->startDuration : 0.0f};

  if (player) player->shaking = false;
  co_await engine::WaitForSeconds{1.0f};
  // Searched afresh, since the list from the start signal is older than the waits.
  for (Car_AI* ai : engine::findObjectsOfType<Car_AI>()) ai->canReverseCheck = true;
}

// Stores one score, sorts all racers again and passes the ranks on. A bad id or an unreadable text
// returns early, leaving the last scores and ranks as they were.
void Race_Manager::Update_Position(int racerID, const std::string& totalPoints) {
  if (racerID < 0 || racerID >= static_cast<int>(positions.size())) {
    // The flag limits this to one message per race manager. RecordRacerFinish shares it, so a bad
    // id reported by either silences both.
    if (!loggedRacerID_)
      engine::log::error("Racer id " + std::to_string(racerID) + " is not a slot of this race (" +
                             std::to_string(positions.size()) + " slots); its score is ignored.",
                         this);
    loggedRacerID_ = true;
    return;
  }
  const std::optional<float> score = game::ProgressScore::parse(totalPoints);
  if (!score) {
    if (!loggedScore_)
      engine::log::error("The progress score \"" + totalPoints + "\" of racer " + std::to_string(racerID) +
                             " is not a number; it is ignored.",
                         this);
    loggedScore_ = true;
    return;
  }
  // Indexing by id works because positions stays in slot order; the sorting below is done on a
  // copy.
  positions[static_cast<std::size_t>(racerID)]->Position = *score;

  // Equal scores: the higher slot ranks ahead (ascending stable sort, reversed).
  auto sorted = positions;
  // Scores 5, 7, 5 for slots 0, 1, 2 sort to 0, 2, 1 and reverse to 1, 2, 0, so slot 2 ranks ahead
  // of slot 0.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a->Position < b->Position; });
  std::reverse(sorted.begin(), sorted.end());
  sortedPositions = std::move(sorted);

  // Turns the sorted list round to look up a rank by slot: the order 1, 2, 0 gives ranks 2, 0, 1
  // for slots 0, 1, 2.
  std::vector<int> rankOfSlot(positions.size(), -1);
  for (std::size_t rank = 0; rank < sortedPositions.size(); ++rank) {
    const int slot = sortedPositions[rank]->ID;
    if (slot >= 0 && slot < static_cast<int>(rankOfSlot.size()))
      rankOfSlot[static_cast<std::size_t>(slot)] = static_cast<int>(rank);
  }
  // Gives -1 for a car whose id is outside the table, and the callers below then leave its rank
  // alone.
  auto rankOf = [&](const Car_Position& car) {
    return car.RacerID >= 0 && car.RacerID < static_cast<int>(rankOfSlot.size())
               ? rankOfSlot[static_cast<std::size_t>(car.RacerID)]
               : -1;
  };
  // Ranks count from 0 for the leader; the HUD adds 1 when it prints the place.
  if (Car_Position* player = playerPosition.get())
    if (const int rank = rankOf(*player); rank >= 0) player->currentPosition = rank;
  for (auto& ref : carPositions)
    if (Car_Position* car = ref.get())
      if (const int rank = rankOf(*car); rank >= 0) car->Update_Position(rank);
}

void Race_Manager::RecordRacerFinish(Car_Position* carPosition) {
  if (!carPosition) return;
  const int slot = carPosition->RacerID;
  // The id alone is not enough: the car must also be the one registered in that slot, or a stray
  // car with a valid number could finish in another racer's name.
  if (slot < 0 || slot >= static_cast<int>(carPositions.size()) ||
      carPositions[static_cast<std::size_t>(slot)].get() != carPosition) {
    if (!loggedRacerID_)
      engine::log::error(carPosition->gameObject().name() + " (racer id " + std::to_string(slot) +
                             ") is not a racer of this race; its finish is ignored.",
                         this);
    loggedRacerID_ = true;
    return;
  }
  // Tested before the clock is stopped, so another crossing can change neither the time nor the
  // place.
  if (racerFinishTimes.count(slot)) return;
  auto* clock = carPosition->getComponent<Car_AI>();
  // A car without a Car_AI has no clock and is entered with a time of 0, but it still keeps its
  // place in the finish order.
  racerFinishTimes[slot] = clock ? clock->FinishRaceClock() : 0.0f;
  // Must be stored before Finish_Race, which finds the player's place through this list. Opponents
  // that finish later refresh the results only once these are on screen.
  racerFinishOrder.push_back(slot);
  if (carPosition == playerPosition.get())
    Finish_Race();
  else if (raceResultsVisible)
    RefreshRaceResults();
}

// An id outside the race gives an empty name instead of reading past the list.
std::string Race_Manager::nameOfSlot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(racerNames.size()) ? racerNames[static_cast<std::size_t>(slot)]
                                                                 : std::string();
}

// Finish order 2, 0 with live order 0, 2, 1, 3 gives 2, 0, 1, 3. A racer that has finished keeps
// its place even if a later score would rank it lower, and no slot appears twice.
std::vector<int> Race_Manager::GetOrderedResultSlots() const {
  std::vector<int> slots = racerFinishOrder;
  for (const auto& racer : sortedPositions)
    if (racer && std::find(slots.begin(), slots.end(), racer->ID) == slots.end()) slots.push_back(racer->ID);
  return slots;
}

std::vector<std::string> Race_Manager::GetOrderedResultNames() const {
  std::vector<std::string> names;
  for (int slot : GetOrderedResultSlots()) names.push_back(nameOfSlot(slot));
  return names;
}

void Race_Manager::RefreshRaceResults() {
  game::Start_Finish_UI* results = finishUI.get();
  if (!results) return;
  // Names and times are both built from this one list, so a row's name and time belong to the same
  // slot even when two racers share a name. Slots still racing have no entry in racerFinishTimes.
  const std::vector<int> slots = GetOrderedResultSlots();
  std::vector<std::string> names;
  for (int slot : slots) names.push_back(nameOfSlot(slot));
  results->UpdateResultDrivers(names);
  results->UpdateRaceTimers(slots, racerFinishTimes);
}

// Can return null when neither panel is there, so callers test the result.
game::Start_Finish_UI* Race_Manager::startPanelResults() const {
  if (GameObject* panel = startUI.get())
    if (auto* own = panel->getComponentInChildren<game::Start_Finish_UI>(true)) return own;
  // A start panel without its own results component: the coin text lives on
  // the results panel.
  return finishUI.get();
}

// Hands the car over to its Car_AI, takes the controls away and swaps the race UI for the results.
// It may be called again: the panel is refreshed, but awardApplied_ stops a second award.
void Race_Manager::Finish_Race() {
  Car_Position* player = playerPosition.get();
  if (player)
    if (auto* ai = player->getComponent<Car_AI>()) ai->setEnabled(true);
  if (auto* input = engine::findObjectOfType<InputSystem>()) input->canControl = false;
  // Switched on before the search below, which lacks the argument that the minimap search passes
  // to find a part not yet showing.
  setActive(raceFinishUI, true);
  if (auto* results = engine::findObjectOfType<game::Start_Finish_UI>()) {
    setActive(results->finishRaceMenu, true);
    setActive(results->startButton, false);
    setActive(results->raceUI, false);
  }
  setActive(mobileControls, false);
  // From here on RecordRacerFinish redraws the table as the remaining cars come in.
  raceResultsVisible = true;

  if (game::Start_Finish_UI* results = finishUI.get()) {
    results->UpdatePositionRewards();
    RefreshRaceResults();
    results->Update_PlayerName(playerName);
    const std::vector<int> slots = GetOrderedResultSlots();
    // The distance from the front is the place counted from 0: with slots 2, 0, 1 the player in
    // slot 0 gets place 1, which is second. Without a player record the search yields the end and
    // no award is given.
    const auto at = player ? std::find(slots.begin(), slots.end(), player->RacerID) : slots.end();
    if (awardApplied_) {
      // The award, the unlock and the coins go once per race.
    } else if (at == slots.end()) {
      engine::log::error("The player is not among the race's results; no award or coins are given.", this);
    } else {
      // Set only when an award is really made, so a call that did not find the player leaves it
      // open for a later one.
      awardApplied_ = true;
      results->Update_Award(static_cast<int>(at - slots.begin()), levelID);
    }
  }
  // Comes after the award so that the coin text is refreshed with the award already applied.
  if (game::Start_Finish_UI* panel = startPanelResults()) panel->RefreshCoinText();
}

void Race_Manager::Update_Positions_Display() {
  if (auto* results = engine::findObjectOfType<game::Start_Finish_UI>()) {
    for (std::size_t r = 0; r < results->positions.size(); ++r) {
      // Rows beyond the number of racers keep their text. The names follow the live ranking, not
      // the finish order used by RefreshRaceResults.
      if (r >= sortedPositions.size() || !sortedPositions[r]) continue;
      if (r < results->driversName.size() && results->driversName[r])
        results->driversName[r]->setText(sortedPositions[r]->Name);
    }
  }
  if (game::Start_Finish_UI* panel = startPanelResults()) panel->RefreshCoinText();
}

void Race_Manager::update() { updateHudTexts(); }

// Without a player record the texts stay as they are. For the time, a finished clock is tested
// before a running one, so the display holds raceTime after the finish instead of counting on.
void Race_Manager::updateHudTexts() {
  const Car_Position* player = playerPosition.get();
  if (!playerInfo)
    engine::log::info("Please add -Position Info- text object in the -Race Manager- component", this);
  else if (player)
    playerInfo->setText("position\n" + std::to_string(player->currentPosition + 1) + "/" +
                        std::to_string(positions.size()));
  // A currentLap of 0 or less is shown as lap 1, so the HUD never reads lap 0.
  if (!lapInfo)
    engine::log::info("Please add -Lap Info- text object in the -Race Manager- component", this);
  else if (player)
    lapInfo->setText(player->currentLap <= 0
                         ? "Lap : 1 / " + std::to_string(totalLaps)
                         : "Lap\n" + std::to_string(player->currentLap) + "/" + std::to_string(totalLaps));
  // The race time runs from the start signal and stops at the finish.
  if (timeInfo && player)
    if (const auto* clock = player->getComponent<Car_AI>())
      timeInfo->setText(game::FormatRaceTime(clock->raceFinished  ? clock->raceTime
                                             : clock->raceStarted ? engine::Time::time() - clock->raceStartTime
                                                                  : 0.0f));
}

}  // namespace Tervane
