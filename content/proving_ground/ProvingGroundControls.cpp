#include "content/proving_ground/ProvingGroundControls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/proving_ground/ProvingGroundDriveTest.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/race/Pause_Menu.h"
#include "game/vehicle/CameraSwitch.h"
#include "game/vehicle/EasyCarAudio.h"
#include "game/vehicle/InputSystem.h"
#include "game/vehicle/Joystick.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Tervane::InputSystem;

// Steering by the arrows eases one step per call, so a held arrow calls
// every frame.
class HeldSteer : public engine::Component {
 public:
  engine::Ref<InputSystem> controls;
  bool right = false;
  bool held = false;
  void update() override {
    if (held && controls) controls->Steer(right);
  }
};

// A right-pointing arrow head, white on clear; mirrored for the left one.
std::shared_ptr<engine::Texture2D> arrowTexture(bool right) {
  constexpr int kSize = 64;
  return engine::Texture2D::procedural(kSize, kSize, [right](int x, int y) {
    float u = (static_cast<float>(x) + 0.5f) / kSize;
    const float v = (static_cast<float>(y) + 0.5f) / kSize;
    if (!right) u = 1.0f - u;
    // Inside the triangle (0.25, 0.15) (0.25, 0.85) (0.8, 0.5).
    const float half = 0.35f * (0.8f - u) / 0.55f;
    const bool inside = u >= 0.25f && u <= 0.8f && std::fabs(v - 0.5f) <= half;
    return inside ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
  });
}

// A soft disc, for the joystick.
std::shared_ptr<engine::Texture2D> discTexture() {
  constexpr int kSize = 64;
  return engine::Texture2D::procedural(kSize, kSize, [](int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
    const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = std::clamp((1.0f - r) * 16.0f, 0.0f, 1.0f);
    return Color(1, 1, 1, a);
  });
}

GameObject* panel(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  const Color& colour) {
  GameObject* g = engine::createUiObject(name, parent);
  auto& rect = *g->getComponent<engine::RectTransform>();
  rect.setAnchors(anchor, anchor);
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  g->addComponent<engine::Image>()->setColor(colour);
  return g;
}

void label(GameObject* on, const std::string& text, int size) {
  GameObject* g = engine::createUiObject(on->name() + " Label", on);
  g->getComponent<engine::RectTransform>()->stretchToParent();
  auto* t = g->addComponent<engine::Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setBold(true);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setRaycastTarget(false);
}

void onPress(GameObject* button, std::function<void()> down, std::function<void()> up) {
  auto* trigger = button->addComponent<engine::EventTrigger>();
  engine::EventTriggerEntry press;
  press.eventID = engine::EventTriggerType::PointerDown;
  press.callback.addPersistentListener([down](engine::BaseEventData&) { down(); });
  engine::EventTriggerEntry release;
  release.eventID = engine::EventTriggerType::PointerUp;
  release.callback.addPersistentListener([up](engine::BaseEventData&) { up(); });
  trigger->entries().push_back(std::move(press));
  trigger->entries().push_back(std::move(release));
}

const Color kButton{0.1f, 0.1f, 0.12f, 0.45f};
const Color kArrow{1, 1, 1, 0.75f};

void buildMobileControls(GameObject* canvas, InputSystem* in) {
  engine::Ref<InputSystem> controls(in);
  GameObject* hud = engine::createUiObject(kMobileControlsName, canvas);
  hud->getComponent<engine::RectTransform>()->stretchToParent();

  // Steering arrows, bottom left.
  GameObject* arrows = engine::createUiObject(kArrowKeysName, hud);
  arrows->getComponent<engine::RectTransform>()->stretchToParent();
  for (bool right : {false, true}) {
    GameObject* b = panel(right ? kSteerRightButtonName : kSteerLeftButtonName, arrows, {0, 0},
                          {right ? 300.0f : 120.0f, 120}, {160, 160}, kArrow);
    auto* img = b->getComponent<engine::Image>();
    img->setSprite(arrowTexture(right));
    auto* held = b->addComponent<HeldSteer>();
    held->controls = controls;
    held->right = right;
    engine::Ref<HeldSteer> h(held);
    onPress(
        b, [h] { if (h) h->held = true; },
        [h, controls] {
          if (h) h->held = false;
          if (controls) controls->SteerRelease();
        });
  }
  in->arrowKeys = arrows;

  // The joystick takes the arrows' place in its scheme.
  GameObject* stickArea = panel(kJoystickName, hud, {0, 0}, {200, 200}, {240, 240}, Color(1, 1, 1, 0.35f));
  stickArea->getComponent<engine::Image>()->setSprite(discTexture());
  GameObject* knob = panel("Joystick Handle", stickArea, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color(1, 1, 1, 0.8f));
  knob->getComponent<engine::Image>()->setSprite(discTexture());
  knob->getComponent<engine::Image>()->setRaycastTarget(false);
  auto* stick = stickArea->addComponent<Tervane::Joystick>();
  stick->background = stickArea->getComponent<engine::Image>();
  stick->handle = knob->getComponent<engine::Image>();
  in->joystick = stickArea;

  // Pedals bottom right, the handbrake beside them.
  GameObject* throttle = panel(kThrottleButtonName, hud, {1, 0}, {-110, 140}, {150, 220}, kButton);
  label(throttle, "GAS", 30);
  onPress(
      throttle, [controls] { if (controls) controls->Throttle(); },
      [controls] { if (controls) controls->ThrottleRelease(); });
  GameObject* brake = panel(kBrakeButtonName, hud, {1, 0}, {-280, 110}, {150, 160}, kButton);
  label(brake, "BRAKE", 26);
  onPress(
      brake, [controls] { if (controls) controls->Brake(true); },
      [controls] { if (controls) controls->Brake(false); });
  GameObject* handbrake = panel(kHandbrakeButtonName, hud, {1, 0}, {-450, 90}, {150, 110}, kButton);
  label(handbrake, "HANDBRAKE", 18);
  onPress(
      handbrake, [controls] { if (controls) controls->Hand_Brake(true); },
      [controls] { if (controls) controls->Hand_Brake(false); });

  GameObject* pause = panel(kPauseButtonName, hud, {1, 1}, {-70, -70}, {90, 90}, kButton);
  label(pause, "II", 34);
  pause->addComponent<engine::Button>()->onClick.addPersistentListener([controls] {
    if (controls) controls->Pause_Game();
  });
}

GameObject* buildPausePanel(GameObject* canvas, game::Pause_Menu* menu) {
  GameObject* shade = panel("Pause Panel", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720}, Color(0, 0, 0, 0.55f));
  shade->getComponent<engine::RectTransform>()->stretchToParent();
  GameObject* title = engine::createUiObject("Paused", shade);
  auto& titleRect = *title->getComponent<engine::RectTransform>();
  titleRect.setAnchoredPosition({0, 90});
  titleRect.setSizeDelta({600, 90});
  auto* text = title->addComponent<engine::Text>();
  text->setText("PAUSED");
  text->setFontSize(64);
  text->setBold(true);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  GameObject* resume = panel(kResumeButtonName, shade, {0.5f, 0.5f}, {0, -40}, {280, 90}, Color(0.95f, 0.75f, 0.1f, 1));
  label(resume, "RESUME", 34);
  resume->getComponentInChildren<engine::Text>()->setColor(Color(0.1f, 0.1f, 0.1f, 1));
  engine::Ref<game::Pause_Menu> m(menu);
  resume->addComponent<engine::Button>()->onClick.addPersistentListener([m] {
    if (m) m->Resume();
  });
  shade->setActive(false);
  return shade;
}

}  // namespace

void addProvingGroundControls(GameObject* playerCar) {
  if (engine::Engine* eng = engine::Engine::current()) engine::installUi(*eng);

  if (playerCar) {
    // No start here: the launch never runs, so skid marks may start at once.
    if (auto* audio = playerCar->getComponent<Tervane::EasyCarAudio>()) audio->raceIsStarted = true;
    auto* cams = playerCar->addComponent<game::CameraSwitch>();
    // Smoothing near a third of a second keeps the car in view through corners.
    cams->cameraView = {{0.3f, 7, 2, 8}, {0.25f, 5.5f, 1.6f, 5}, {0.4f, 11, 3.5f, 12}};
  }

  GameObject* controlsObject = GameObject::create("Race Controls");
  auto* in = controlsObject->addComponent<InputSystem>();
  // No race grants control here; the scripted drive test drives on its own.
  const auto& args = engine::Application::commandLineArgs();
  in->canControl = std::find(args.begin(), args.end(), std::string(kDriveTestFlag)) == args.end();
  // A desktop without a touch screen plays on the keyboard; --touch poses a
  // touch screen and brings the mobile controls back.
  const engine::DeviceFacts& device = engine::Device::facts();
  const bool keyboard = device.hasKeyboard && !device.hasTouchScreen;
  in->autoSwitchPlatform = !keyboard;

  GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
  GameObject* canvas = engine::createUiObject("Race Canvas", static_cast<GameObject*>(nullptr));
  canvas->addComponent<engine::Canvas>()->setSortingOrder(10);
  buildMobileControls(canvas, in);
  if (keyboard) canvas->transform().find(kMobileControlsName)->gameObject().setActive(false);

  auto* menu = controlsObject->addComponent<game::Pause_Menu>();
  menu->raceIsStarted = true;
  menu->inputSystem = in;
  menu->pauseMenu = buildPausePanel(canvas, menu);

  engine::log::info(keyboard ? "Proving ground: keyboard controls (arrows or WASD, Space handbrake, C camera, Esc pause)."
                             : "Proving ground: on-screen controls.");
}

}  // namespace content
