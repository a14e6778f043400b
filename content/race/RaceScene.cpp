#include "content/race/RaceScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "content/driving_controls/DrivingControls.h"
#include "content/race/RaceCars.h"
#include "content/driving_controls/Gauge.h"
#include "content/race/RaceIntro.h"
#include "content/race/RaceReport.h"
#include "content/race/RaceResults.h"
#include "content/widgets/Widgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Scalar.h"
#include "engine/minimap/MiniMap.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ads/AdSafetyAssigner.h"
#include "game/racing/race/Checkpoint_Manager.h"
#include "game/racing/race/Checkpoint_Trigger.h"
#include "game/racing/race/Pause_Menu.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/race/Speed_Limiter.h"
#include "game/racing/race/Start_Counter.h"
#include "game/racing/race/Waypoint_System.h"
#include "game/racing/race/WrongWay_Manager.h"
#include "game/racing/race/WrongWay_Trigger.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/racing/vehicle/Shake_Utility.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace widgets;

const Color kPanel{0.05f, 0.06f, 0.09f, 0.72f};
constexpr float kMiniMapSize = 210.0f;
constexpr float kMiniMapMetres = 520.0f;
constexpr float kGaugeSize = 220.0f;

std::vector<GameObject*> children(GameObject* g) {
  std::vector<GameObject*> r;
  if (g)
    for (engine::Transform* c : g->transform().children()) r.push_back(&c->gameObject());
  return r;
}

// A short bright blip with a quick fade, the countdown's beep.
engine::AudioClipPtr beepClip() {
  constexpr int kRate = 22050;
  constexpr float kLength = 0.18f, kPitch = 880.0f;
  std::vector<float> samples(static_cast<std::size_t>(kRate * kLength));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float envelope = std::min(1.0f, t * 200.0f) * std::exp(-t * 14.0f);
    samples[i] = 0.5f * envelope * std::sin(2.0f * engine::math::kPi * kPitch * t);
  }
  return engine::AudioClip::fromSamples("Countdown Beep", std::move(samples), 1, kRate);
}

// The view: a chase rig behind the front of the grid; the shake sits between
// the rig and the camera so its roll adds to the rig's motion.
engine::Ref<game::Shake_Utility> buildCameraRig(GameObject* grid) {
  Vector3 at{0, 0, 0}, ahead = Vector3::forward();
  if (std::vector<GameObject*> spawns = children(grid); !spawns.empty()) {
    at = spawns.front()->transform().position();
    ahead = spawns.front()->transform().forward();
  }
  GameObject* rig = GameObject::create("Camera Rig");
  rig->transform().setPosition(at - ahead * 11.0f + Vector3(0, 4.5f, 0));
  rig->transform().lookAt(at + ahead * 12.0f + Vector3(0, 1.0f, 0));
  rig->addComponent<game::SmoothFollow2>();
  GameObject* shakeObject = GameObject::create("Camera Shake");
  shakeObject->transform().setParent(&rig->transform(), false);
  auto* shake = shakeObject->addComponent<game::Shake_Utility>();
  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setParent(&shakeObject->transform(), false);
  auto* camera = cameraObject->addComponent<engine::Camera>();
  camera->fieldOfView = 55.0f;
  camera->farClipPlane = 2500.0f;
  cameraObject->addComponent<engine::CameraRenderData>();
  // The player hears the race from the camera.
  cameraObject->addComponent<engine::AudioListener>();
  return shake;
}

void addCheckpointTriggers(GameObject* chain) {
  if (!chain) return;
  auto* manager = chain->addComponent<game::Checkpoint_Manager>();
  int index = 0;
  for (GameObject* checkpoint : children(chain)) {
    checkpoint->addComponent<game::Checkpoint_Trigger>()->currentCheckpoint = index++;
    manager->checkpoints.push_back(checkpoint);
  }
}

void addPathAndZones(const RaceTrack& track) {
  if (track.path) track.path->addComponent<game::Waypoint_System>()->rebuild();
  std::size_t zone = 0;
  for (GameObject* slow : children(track.speedLimits)) {
    for (GameObject* volume : children(slow)) {
      auto* limiter = volume->addComponent<game::Speed_Limiter>();
      if (zone < track.zoneSpeeds.size()) limiter->playerSpeed = limiter->racerSpeed = track.zoneSpeeds[zone];
    }
    ++zone;
  }
  if (!track.wrongWay) return;
  track.wrongWay->addComponent<game::WrongWay_Manager>();
  for (GameObject* blocker : children(track.wrongWay)) blocker->addComponent<game::WrongWay_Trigger>();
}

bool hasArgument(const char* flag) {
  const auto& args = engine::Application::commandLineArgs();
  return std::find(args.begin(), args.end(), std::string(flag)) != args.end();
}

// A box of the HUD's dark glass at the top with a large two-line text.
engine::Text* topLabel(const char* name, GameObject* parent, float x) {
  GameObject* box = uiObject(name, parent, {0.5f, 1.0f}, {x, -72}, {210, 116});
  image(box, kPanel, roundedTexture(0.25f));
  return caption(box, "", {.size = 40, .bold = true, .wrap = false}, std::string(name) + " Text");
}

// A big number on a dark disc, so it reads over the sky and the road alike.
engine::GameObject* countdownPicture(const char* name, const char* text, GameObject* parent, const Color& colour) {
  GameObject* g = uiObject(name, parent, kCentre, {0, 60}, {260, 260});
  image(g, Color(0.03f, 0.04f, 0.07f, 0.62f), ringTexture(0, 1));
  image(uiObject("Rim", g, kCentre, {0, 0}, {260, 260}), Color(colour.r, colour.g, colour.b, 0.85f),
        ringTexture(0.9f, 1.0f));
  label(uiObject("Number", g, kCentre, {0, 4}, {260, 220}), text,
        {.size = std::string_view(text).size() > 1 ? 110 : 170, .colour = colour, .bold = true, .wrap = false});
  g->setActive(false);
  return g;
}

}  // namespace

void addRace(const RaceTrack& track) {
  if (engine::Engine* eng = engine::Engine::current()) engine::installUi(*eng);
  GameObject::create("EventSystem")->addComponent<engine::EventSystem>();

  const engine::Ref<game::Shake_Utility> shake = buildCameraRig(track.spawnPoints);
  addCheckpointTriggers(track.checkpoints);
  addPathAndZones(track);

  GameObject* canvas = engine::createUiObject(kRaceHudName, nullptr);
  canvas->addComponent<engine::Canvas>()->setSortingOrder(10);
  // The whole HUD, controls and pause panel included, goes out of sight and
  // out of reach while a full-screen ad is on its way.
  canvas->addComponent<game::AdSafetyAssigner>()->DisableCanvasIfPossible = true;
  GameObject* startUI = cover(kStartUIName, canvas);
  GameObject* raceUI = cover(kRaceUIName, canvas);
  engine::Text* place = topLabel(kPlaceLabelName, raceUI, -118);
  engine::Text* lap = topLabel(kLapLabelName, raceUI, 118);
  GameObject* timeBox = uiObject(kRaceTimeLabelName, raceUI, {0.5f, 1.0f}, {0, -162}, {260, 48});
  image(timeBox, kPanel, roundedTexture(0.4f));
  engine::Text* raceTime = caption(timeBox, "00 : 00 : 00", {.size = 28, .bold = true, .wrap = false},
                                   std::string(kRaceTimeLabelName) + " Text");
  buildGauge(raceUI, {0, 1}, {24 + kGaugeSize * 0.5f, -24 - kGaugeSize * 0.5f}, kGaugeSize);
  engine::MiniMap* map = engine::MiniMap::create(raceUI->transform(), kMiniMapSize);
  map->rectTransform().setAnchoredPosition({-132, -16});  // beside the pause button
  map->setViewSize(kMiniMapMetres);
  map->setOutline(track.outline);

  // Hidden from the start, so the gauge looks for the player's car once the
  // race shows it, after the cars exist.
  raceUI->setActive(false);

  // The race turns the controls on and off. The control component sits on
  // the manager's object, where the start looks for it, and before it, so it
  // has chosen its mode when the race starts.
  GameObject* root = GameObject::create(kRaceManagerName);
  auto* input = root->addComponent<Tervane::InputSystem>();
  // A desktop without a touch screen plays on the keyboard; --touch poses a
  // touch screen and brings the on-screen controls back.
  const engine::DeviceFacts& device = engine::Device::facts();
  input->autoSwitchPlatform = !(device.hasKeyboard && !device.hasTouchScreen);
  input->autopilot = hasArgument(kAutopilotFlag);
  GameObject* mobile = buildDrivingControls(canvas, input);
  auto* pause = root->addComponent<game::Pause_Menu>();
  pause->inputSystem = input;
  pause->pauseMenu = buildPausePanel(canvas, pause);

  GameObject* countdown = GameObject::create(kCountdownName);
  auto* beep = countdown->addComponent<engine::AudioSource>();
  beep->setClip(beepClip());
  beep->setPlayOnAwake(false);
  auto* counter = countdown->addComponent<game::Start_Counter>();
  GameObject* pictures = cover("Countdown Pictures", canvas);
  counter->counter_0 = countdownPicture("3", "3", pictures, Color::white());
  counter->counter_1 = countdownPicture("2", "2", pictures, Color::white());
  counter->counter_2 = countdownPicture("1", "1", pictures, Color::white());
  counter->counter_3 = countdownPicture("GO", "GO!", pictures, Color(0.35f, 1.0f, 0.45f, 1));

  auto* race = root->addComponent<Tervane::Race_Manager>();
  race->levelID = track.levelID;
  race->trackName = track.name;
  race->startUI = startUI;
  race->raceUI = raceUI;
  race->mobileControls = mobile;
  race->playerInfo = place;
  race->lapInfo = lap;
  race->timeInfo = raceTime;
  race->playerPrefabs = playerCarTemplates(shake, input->autopilot ? track.raceSpeed : 0.0f);
  race->racerPrefabs = opponentCarTemplates(shake, track.raceSpeed);
  for (GameObject* spawn : children(track.spawnPoints)) race->spawnPositions.push_back(spawn);
  // The intro hands over exactly when there is one.
  race->startCutscene = addIntro(track.spawnPoints, canvas, track.introShots);
  const int racers = 1 + std::clamp(engine::SavedPrefs::getInt(Tervane::Race_Manager::OpponentCountKey, race->opponentCount),
                                    Tervane::Race_Manager::MinOpponentCount, Tervane::Race_Manager::MaxOpponentCount);
  buildResultsPanel(canvas, raceUI, *race, racers);

  // A headless race without a person ends when the whole field is home.
  engine::Engine* eng = engine::Engine::current();
  GameObject::create("Race Report")->addComponent<RaceReport>()->endRunWhenDone =
      input->autopilot && eng && eng->settings().headless;
}

}  // namespace content
