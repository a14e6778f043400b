/*
 * Two sequences run side by side: intro() prepares the banner, the race camera and the skip
 * button, while shots() steps through the shot cameras. They meet in currentCamera, which shots()
 * sets and update() reads to move the camera now showing. The last shot and the skip button both
 * ask the race manager for Show_StartUI, and Start_Race carries out the takeover once, guarded by
 * handedOver_.
 */
#include "game/racing/race/Start_Cutscene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Car_Position.h"
#include "game/racing/race/Race_Manager.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace game {

namespace {

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

}  // namespace

void Start_Cutscene::start() {
  // A race that started in its own set-up has already taken over.
  if (!handedOver_) startSequence(intro());
}

void Start_Cutscene::camerasOff() {
  for (Cutscene_Camera& shot : cutsceneCamera) setActive(shot.camera, false);
}

void Start_Cutscene::hideBannerAndSkip() {
  setActive(banner, false);
  setActive(skipButton, false);
}

engine::Sequence Start_Cutscene::intro() {
  setActive(skipButton, false);
  camerasOff();
  // Started as a sequence of its own, so the waits below don't hold up the shots.
  startSequence(shots());
  // The race sets its cars up in its own start; they exist after this frame.
  co_await engine::WaitForEndOfFrame{};

  engine::GameObject* player = engine::GameObject::findWithTag("Player");
  if (player)
    if (auto* audio = player->getComponent<Tervane::EasyCarAudio>(); audio && audio->engineSource)
      audio->engineSource->setVolume(0.0f);
  // The reference is stored before the camera is disabled, because Start_Race needs it to switch
  // the camera back on.
  if (auto* follow = engine::findObjectOfType<SmoothFollow2>()) mainCamera = follow->getComponentInChildren<engine::Camera>(true);
  if (mainCamera) mainCamera->setEnabled(false);
  setActive(banner, true);
  const auto* race = engine::findObjectOfType<Tervane::Race_Manager>();
  if (trackName && race) trackName->setText(race->trackName);
  if (detailInfo && player)
    if (auto* record = player->getComponent<Car_Position>()) detailInfo->setText(record->RacerName + " : Driver Name");
  co_await engine::WaitForSeconds{skipDelay};

  setActive(skipButton, true);
}

engine::Sequence Start_Cutscene::shots() {
  // An empty list skips the loop and goes directly to the race manager.
  for (int a = 0; a < static_cast<int>(cutsceneCamera.size()); ++a) {
    const Cutscene_Camera& shot = cutsceneCamera[static_cast<std::size_t>(a)];
    // Clearing all cameras first means the previous shot needn't be remembered.
    camerasOff();
    setActive(shot.camera, true);
    if (shot.camera)
      if (auto* camera = shot.camera->getComponent<engine::Camera>()) camera->fieldOfView = shot.fieldOfView;
    // From here update() drifts this shot's camera. The index stays on the last shot when the loop
    // ends.
    currentCamera = a;
    co_await engine::WaitForSeconds{shot.duration};
  }
  if (auto* race = engine::findObjectOfType<Tervane::Race_Manager>()) race->Show_StartUI();
  hideBannerAndSkip();
}

void Start_Cutscene::update() {
  // Covers an empty list, where the initial index 0 is already out of range.
  if (currentCamera < 0 || currentCamera >= static_cast<int>(cutsceneCamera.size())) return;
  const Cutscene_Camera& shot = cutsceneCamera[static_cast<std::size_t>(currentCamera)];
  engine::GameObject* camera = shot.camera.get();
  if (!camera) return;
  engine::Transform& t = camera->transform();
  // The axes are read from the camera's current transform, so the drift follows its rotation. Side
  // moves to the camera's left. At speed 2, a 0.02 s frame moves it 0.04 m.
  const engine::Vector3 axis = shot.direction == Move_Direction::Forward ? t.forward()
                               : shot.direction == Move_Direction::Up    ? t.up()
                                                                         : -t.right();
  t.setPosition(t.position() + axis * (shot.speed * engine::Time::deltaTime()));
}

void Start_Cutscene::Start_Race() {
  if (handedOver_) return;
  // Set before the rest, so a repeated call returns early and a start() that comes later doesn't
  // begin the intro.
  handedOver_ = true;
  camerasOff();
  // Called before the intro's first frame ended, nothing was switched off.
  if (mainCamera)
    mainCamera->setEnabled(true);
  else
    engine::log::error("The intro hands over before it recorded the race camera; the race camera is left as it is.",
                       this);
  // Stopping the sequences keeps a waiting shot from switching its camera on again before the
  // object is gone.
  stopAllSequences();
  engine::destroy(&gameObject());
}

void Start_Cutscene::Skip_Cutscene() {
  if (handedOver_) return;
  if (auto* race = engine::findObjectOfType<Tervane::Race_Manager>()) race->Show_StartUI();
  hideBannerAndSkip();
}

}  // namespace game
