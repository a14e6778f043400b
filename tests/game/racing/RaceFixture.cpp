/*
 * Builds a small race scene from a RaceSetup and returns a Race with pointers into it. loadRace
 * registers a scene builder, loads that scene and steps the engine once, and the builder fills the
 * Race as it goes. Cars are not placed by the builder: it hands the race manager templates and
 * spawn points. The Race methods then find cars by slot through the manager's records, and cross
 * checkpoints by calling the trigger handler directly, with no driving or collision involved.
 */
#include "RaceFixture.h"

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/minimap/MiniMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Checkpoint_Manager.h"
#include "game/racing/race/Checkpoint_Trigger.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Start_Counter.h"
#include "game/racing/race/Waypoint_System.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/settings/Load_Settings.h"

namespace race_test {

namespace {

using engine::GameObject;

std::shared_ptr<engine::Prefab> carTemplate(const std::string& name, const std::string& tag, int markers,
                                            engine::Ref<game::Shake_Utility> shake) {
  // The lambda captures by value because it runs when a car is instantiated, after carTemplate has
  // returned.
  return std::make_shared<engine::Prefab>(name + " template", [=] {
    vehicle_test::RigOptions o;
    o.tag = tag;
    // The scene has one camera and one shake object of its own, so the rig makes neither and the
    // car's audio is linked to the shared shake below.
    o.camera = false;
    o.shake = false;
    vehicle_test::Rig r = vehicle_test::makeRig(o);
    r.root->setName(name.empty() ? "Nameless Car" : name + " Car");
    r.root->addComponent<engine::BoxCollider>()->setSize({1.8f, 1.2f, 4.0f});
    r.audio->shakeUtility = shake;
    auto* record = r.root->addComponent<game::Car_Position>();
    record->RacerName = name;
    for (int i = 0; i < markers; ++i) {
      GameObject* m = vehicle_test::childOf(r.root, ("Marker " + std::to_string(i + 1)).c_str(), {0, 3, 0});
      m->setActive(false);
      record->localPositions.push_back(m);
    }
    return r.root;
  });
}

engine::Text* label(const char* name, GameObject* canvas) {
  GameObject* g = engine::createUiObject(name, canvas);
  return g->addComponent<engine::Text>();
}

}  // namespace

Race loadRace(vehicle_test::TestEngine& t, const RaceSetup& setup) {
  Race race;
  t.eng.scenes().registerScene(kSceneName, [&](engine::Scene&) {
    GameObject* camera = GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<engine::Camera>();
    engine::Ref<game::Shake_Utility> shake = GameObject::create("Camera Shake")->addComponent<game::Shake_Utility>();

    if (setup.checkpointManager) {
      GameObject* chain = GameObject::create("Checkpoints");
      auto* manager = chain->addComponent<game::Checkpoint_Manager>();
      for (int i = 0; i < setup.checkpoints; ++i) {
        // Checkpoints stand 40 apart along x, at 0, 40, 80 and so on, with index 0 at the origin.
        GameObject* g = vehicle_test::childOf(chain, ("Checkpoint " + std::to_string(i)).c_str(),
                                              {40.0f * static_cast<float>(i), 0, 0});
        // Keeps rays that respect this layer from striking the trigger boxes.
        g->setLayer(engine::kIgnoreRaycastLayer);
        auto* box = g->addComponent<engine::BoxCollider>();
        box->setSize({2, 6, 20});
        box->setIsTrigger(true);
        auto* trigger = g->addComponent<game::Checkpoint_Trigger>();
        trigger->currentCheckpoint = i;
        manager->checkpoints.push_back(g);
        race.checkpoints.push_back(trigger);
      }
    }

    // A negative count means no path object at all, while 0 gives a path without points.
    if (setup.waypoints >= 0) {
      GameObject* path = GameObject::create("Path_1");
      for (int i = 0; i < setup.waypoints; ++i)
        vehicle_test::childOf(path, "Way", {20.0f + 40.0f * static_cast<float>(i), 0.5f, 0});
      // Rebuilt after the points are added, so the path takes them in. They lie at x = 20, 60,
      // 100, halfway between checkpoints.
      path->addComponent<game::Waypoint_System>()->rebuild();
    }

    if (setup.countdown) {
      GameObject* countdown = GameObject::create("Countdown");
      countdown->addComponent<engine::AudioSource>()->setPlayOnAwake(false);
      race.counter = countdown->addComponent<game::Start_Counter>();
    }

    if (setup.settingsLoader) GameObject::create("Settings")->addComponent<game::Load_Settings>();

    GameObject* root = GameObject::create("Race Manager");
    if (setup.controls) {
      GameObject* controls = vehicle_test::childOf(root, "Race Controls");
      race.input = controls->addComponent<Tervane::InputSystem>();
    }
    auto* rm = root->addComponent<Tervane::Race_Manager>();
    race.manager = rm;
    rm->startCutscene = setup.startCutscene;
    // An entry without a name becomes a null prefab in the list, while an empty name still gives a
    // car, just one without a racer name.
    for (const auto& name : setup.playerCars)
      rm->playerPrefabs.push_back(
          name ? carTemplate(*name, setup.playerTagged ? "Player" : "Racer", setup.markers, shake) : nullptr);
    for (const auto& name : setup.opponents)
      rm->racerPrefabs.push_back(carTemplate(name, "Racer", setup.markers, shake));

    GameObject* grid = GameObject::create("Spawn Points");
    for (int i = 0; i < setup.spawnPoints; ++i) {
      GameObject* g = vehicle_test::childOf(grid, ("Spawn " + std::to_string(i)).c_str(),
                                            {-20.0f - 8.0f * static_cast<float>(i), 0.5f, 0});
      g->transform().setEulerAngles({0, 90, 0});  // facing +x, so right is -z
      const bool empty = std::find(setup.emptySpawns.begin(), setup.emptySpawns.end(), i) != setup.emptySpawns.end();
      // An empty spawn is stored as null in both lists, so later spawn points keep their index.
      race.spawns.push_back(empty ? nullptr : g);
      rm->spawnPositions.push_back(empty ? nullptr : g);
    }

    if (setup.labels || setup.miniMap) {
      GameObject* canvas = engine::createUiObject("HUD", static_cast<GameObject*>(nullptr));
      canvas->addComponent<engine::Canvas>();
      if (setup.labels) {
        rm->playerInfo = race.place = label("Place", canvas);
        rm->lapInfo = race.lap = label("Lap", canvas);
      }
      if (setup.miniMap) engine::MiniMap::create(canvas->transform());
    }
    // Runs last in the builder, so the hook can change objects that are already wired up.
    if (setup.extra) setup.extra(race);
  });
  t.eng.scenes().loadScene(kSceneName);
  // The step lets the load and the first frame happen before the caller looks at the race.
  t.eng.step();
  return race;
}

// A slot outside the list gives null, which car and collider pass on.
game::Car_Position* Race::record(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(manager->carPositions.size())) return nullptr;
  return manager->carPositions[static_cast<std::size_t>(slot)].get();
}

GameObject* Race::car(int slot) const {
  game::Car_Position* r = record(slot);
  return r ? &r->gameObject() : nullptr;
}

engine::BoxCollider* Race::collider(int slot) const {
  GameObject* c = car(slot);
  return c ? c->getComponent<engine::BoxCollider>() : nullptr;
}

int Race::slots() const { return static_cast<int>(manager->positions.size()); }

// The slot must hold a car with a box collider and the checkpoint must exist, since neither is
// checked.
void Race::cross(int slot, int checkpoint) const {
  checkpoints[static_cast<std::size_t>(checkpoint)]->onTriggerEnter(*collider(slot));
}

// Starts at checkpoint 1 and ends on 0: with three checkpoints the order is 1, 2, 0.
void Race::driveLap(int slot) const {
  for (std::size_t i = 1; i <= checkpoints.size(); ++i) cross(slot, static_cast<int>(i % checkpoints.size()));
}

}  // namespace race_test
