/*
 * Builds the on-screen controls as a tree of pads under one root and wires each to the input
 * system. A touch goes through onHold, which changes the pad's look and then runs the pad's own
 * callback. Pedals and handbrake call the input system directly on press and release, while the
 * steering arrows only set a flag that a component reads each frame. Callbacks hold the input
 * system through a Ref and test it first, so the controls can also be built with a null one.
 */
#include "content/driving_controls/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/widgets/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/racing/vehicle/Joystick.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Tervane::InputSystem;
using namespace widgets;

const Color kPad{1, 1, 1, 0.3f};
const Color kArrow{1, 1, 1, 0.7f};
const Color kPadText{0.08f, 0.09f, 0.11f, 0.9f};
constexpr float kPressedShade = 0.72f;
constexpr float kPressedScale = 0.97f;

// Steering by the arrows eases one step per call, so a held arrow calls
// every frame.
class HeldSteer : public engine::Component {
 public:
  engine::Ref<InputSystem> controls;
  bool right = false;
  // Set and cleared by the press callbacks of the arrow's pad; update() only reads it.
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
    // Flipping the sample coordinate mirrors the picture, so the shape test below needs only the
    // right-pointing case.
    if (!right) u = 1.0f - u;
    // Inside the triangle (0.25, 0.15) (0.25, 0.85) (0.8, 0.5), on a faint disc.
    const float half = 0.35f * (0.8f - u) / 0.55f;
    // The allowed distance from the middle line shrinks evenly toward the tip: 0.35 at u = 0.25,
    // 0.175 at u = 0.525 and 0 at u = 0.8.
    const bool inside = u >= 0.25f && u <= 0.8f && std::fabs(v - 0.5f) <= half;
    const float du = u * 2 - 1, dv = v * 2 - 1;
    // The factor 16 fades the rim over the outer sixteenth of the radius, 2 of its 32 texels,
    // which smooths the edge. The last factor then caps the disc's alpha at 0.35, so the arrow
    // stands out.
    const float disc = std::clamp((1.0f - std::sqrt(du * du + dv * dv)) * 16.0f, 0.0f, 1.0f) * 0.35f;
    return inside ? Color(1, 1, 1, 1) : Color(1, 1, 1, disc);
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

// Darker and a little smaller while held.
void pressedLook(GameObject* g, bool pressed) {
  if (auto* img = g->getComponent<engine::Image>()) {
    const Color base = img->color();
    // Release multiplies by the inverse of the press factor, so white goes 1 to 0.72 and back to
    // 1. The colour is changed relative to its current value, so presses and releases must
    // alternate: two presses in a row would leave 0.52. The scale below is absolute and has no
    // such need.
    const float k = pressed ? kPressedShade : 1.0f / kPressedShade;
    img->setColor(Color(base.r * k, base.g * k, base.b * k, base.a));
  }
  const float s = pressed ? kPressedScale : 1.0f;
  g->transform().setLocalScale({s, s, 1});
}

// Presses that show: down and up also change the pad's look.
void onHold(GameObject* g, std::function<void()> down, std::function<void()> up) {
  engine::Ref<GameObject> self(g);
  // Both callbacks must see the same flag, and a bool captured by value would give each its own
  // copy. It keeps pressedLook in strict press and release pairs when an event repeats or a
  // release comes without a press. The flag guards only the look; the pad's own callback still
  // runs on each event.
  auto held = std::make_shared<bool>(false);
  onPress(
      g,
      [self, held, down] {
        if (self && !*held) pressedLook(self.get(), true);
        *held = true;
        // An empty function is skipped, so a pad can have the pressed look without any action.
        if (down) down();
      },
      [self, held, up] {
        if (self && *held) pressedLook(self.get(), false);
        *held = false;
        if (up) up();
      });
}

GameObject* pad(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                const Color& colour, std::shared_ptr<engine::Texture2D> sprite) {
  GameObject* g = uiObject(name, parent, anchor, position, size);
  panel(g, colour, std::move(sprite));
  return g;
}

void padLabel(GameObject* on, const std::string& text, int size, const Color& colour = kPadText) {
  // The label object is named after its pad, for example "Throttle Label".
  caption(on, text, {.size = size, .colour = colour, .bold = true}, on->name() + " Label");
}

}  // namespace

GameObject* buildDrivingControls(GameObject* parent, InputSystem* in) {
  engine::Ref<InputSystem> controls(in);
  GameObject* hud = cover(kMobileControlsName, parent);
  const auto rounded = roundedTexture(0.22f, 0.08f);

  // Steering arrows, bottom left.
  GameObject* arrows = cover(kArrowKeysName, hud);
  // Left is built first, then right. Their places are 180 units apart and each is 160 wide, which
  // leaves a gap of 20.
  for (bool right : {false, true}) {
    GameObject* b = pad(right ? kSteerRightButtonName : kSteerLeftButtonName, arrows, {0, 0},
                        {right ? 300.0f : 120.0f, 120}, {160, 160}, kArrow, arrowTexture(right));
    auto* held = b->addComponent<HeldSteer>();
    held->controls = controls;
    held->right = right;
    engine::Ref<HeldSteer> h(held);
    onHold(
        b,
        [h] {
          if (h) h->held = true;
        },
        [h, controls] {
          // The flag is cleared before the release is reported, so the next update() does not
          // steer again after it.
          if (h) h->held = false;
          if (controls) controls->SteerRelease();
        });
  }
  // The input system is given the parent of both arrows, so it can switch them as one; the
  // joystick area is handed over in the same way below.
  if (in) in->arrowKeys = arrows;

  // The joystick takes the arrows' place in its scheme.
  GameObject* stickArea = uiObject(kJoystickName, hud, {0, 0}, {200, 200}, {240, 240});
  engine::Image* stickImage = panel(stickArea, Color(1, 1, 1, 0.3f), discTexture());
  engine::Image* knob =
      image(uiObject("Joystick Handle", stickArea, kCentre, {0, 0}, {100, 100}), Color(1, 1, 1, 0.8f), discTexture());
  auto* stick = stickArea->addComponent<Tervane::Joystick>();
  stick->background = stickImage;
  stick->handle = knob;
  if (in) in->joystick = stickArea;

  // Pedals bottom right, the handbrake beside them.
  GameObject* throttle = pad(kThrottleButtonName, hud, {1, 0}, {-110, 140}, {150, 220}, kPad, rounded);
  padLabel(throttle, "GAS", 32);
  onHold(
      throttle,
      [controls] {
        if (controls) controls->Throttle();
      },
      [controls] {
        if (controls) controls->ThrottleRelease();
      });
  GameObject* brake = pad(kBrakeButtonName, hud, {1, 0}, {-280, 110}, {150, 160}, kPad, rounded);
  padLabel(brake, "BRAKE", 28);
  onHold(
      brake,
      [controls] {
        if (controls) controls->Brake(true);
      },
      [controls] {
        if (controls) controls->Brake(false);
      });
  GameObject* handbrake = pad(kHandbrakeButtonName, hud, {1, 0}, {-450, 100}, {160, 120}, kPad, rounded);
  padLabel(handbrake, "HAND\nBRAKE", 24);
  onHold(
      handbrake,
      [controls] {
        if (controls) controls->Hand_Brake(true);
      },
      [controls] {
        if (controls) controls->Hand_Brake(false);
      });

  GameObject* pause = pad(kPauseButtonName, hud, {1, 1}, {-70, -70}, {96, 96}, kPad, rounded);
  padLabel(pause, "II", 36);
  // Holding this pad only changes its look. Pausing is left to the button's click below, not to
  // the first touch.
  onHold(pause, nullptr, nullptr);
  pause->addComponent<engine::Button>()->onClick.addPersistentListener([controls] {
    if (controls) controls->Pause_Game();
  });
  return hud;
}

}  // namespace content
