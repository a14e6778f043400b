#include "content/driving_controls/Gauge.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/widgets/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/racing/vehicle/RPM.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using widgets::image;
using widgets::ringTexture;
using widgets::uiObject;

// The arc's travel: a fill of 0.7 of the turn, clockwise from the bottom,
// marked 0 to 7 (thousands of revs) at each tenth.
constexpr int kMarks = 7;
constexpr float kDegreesPerMark = 36.0f;

// A sector swept clockwise from the bottom, as the needle turns.
engine::Image* arc(GameObject* on, const Color& colour, const std::shared_ptr<engine::Texture2D>& ring, float fill) {
  engine::Image* img = image(on, colour, ring);
  img->setType(engine::ImageType::Filled);
  img->setFillMethod(engine::FillMethod::Radial360);
  img->setFillOrigin(0);
  img->setFillClockwise(true);
  img->setFillAmount(fill);
  return img;
}

engine::Text* text(GameObject* on, const std::string& shown, int size, const Color& colour) {
  return widgets::label(on, shown, {.size = size, .colour = colour, .bold = true, .wrap = false});
}

// From the centre toward the arc at this angle (clockwise from the bottom).
Vector2 toward(float degrees, float radius) {
  const float a = degrees * engine::math::kPi / 180.0f;
  return {-std::sin(a) * radius, -std::cos(a) * radius};
}

}  // namespace

GameObject* buildGauge(GameObject* parent, Vector2 anchor, Vector2 position, float size) {
  const float half = size * 0.5f;
  GameObject* gauge = uiObject(kGaugeName, parent, anchor, position, {size, size});
  image(gauge, Color(0.04f, 0.04f, 0.06f, 0.78f), ringTexture(0, 1));

  const auto ring = ringTexture(0.8f, 0.96f);
  const Vector2 arcSize{size - 12, size - 12};
  // The arc's whole travel, dim, under the live arc.
  arc(uiObject("Rev Track", gauge, {0.5f, 0.5f}, {0, 0}, arcSize), Color(1, 1, 1, 0.16f), ring, 0.7f);
  engine::Image* revArc =
      arc(uiObject(kRevArcName, gauge, {0.5f, 0.5f}, {0, 0}, arcSize), Color(1.0f, 0.55f, 0.08f, 0.95f), ring, 0.07f);

  // Tick marks inside the arc, long at every mark and short between; the
  // last mark is the red line.
  const float tickOuter = half * 0.76f;
  for (int i = 0; i <= kMarks * 2; ++i) {
    const bool major = i % 2 == 0;
    const float degrees = static_cast<float>(i) * kDegreesPerMark * 0.5f;
    const float length = major ? half * 0.12f : half * 0.07f;
    GameObject* tick = uiObject("Tick " + std::to_string(i), gauge, {0.5f, 0.5f}, toward(degrees, tickOuter - length * 0.5f),
                                {major ? 4.0f : 2.5f, length});
    tick->getComponent<engine::RectTransform>()->setLocalRotation(engine::Quaternion::euler(0, 0, -degrees));
    image(tick, i >= kMarks * 2 - 1 ? Color(1.0f, 0.3f, 0.22f, 1) : Color(1, 1, 1, major ? 0.9f : 0.55f));
  }
  // The numbers; the last mark's place is the gear's.
  for (int m = 0; m < kMarks; ++m) {
    GameObject* number =
        uiObject("Mark " + std::to_string(m), gauge, {0.5f, 0.5f}, toward(static_cast<float>(m) * kDegreesPerMark, half * 0.54f), {30, 26});
    text(number, std::to_string(m), 18, Color(1, 1, 1, 0.85f));
  }

  // Unturned, the needle points down from the centre, where the arc starts;
  // it waits at the gauge's smallest angle until the car is found. The
  // digits come after it, so they are drawn over it.
  GameObject* needle = uiObject(kNeedleName, gauge, {0.5f, 0.5f}, {0, 0}, {5, half * 0.8f});
  auto& needleRect = *needle->getComponent<engine::RectTransform>();
  needleRect.setPivot({0.5f, 1.0f});
  image(needle, Color(0.95f, 0.18f, 0.12f, 1));
  image(uiObject("Needle Hub", gauge, {0.5f, 0.5f}, {0, 0}, {22, 22}), Color(0.2f, 0.2f, 0.22f, 1), ringTexture(0, 1));

  engine::Text* speed =
      text(uiObject(kSpeedTextName, gauge, {0.5f, 0.5f}, {0, half * 0.04f}, {half * 0.9f, half * 0.42f}), "0",
           static_cast<int>(half * 0.4f), Color::white());
  text(uiObject("Speed Unit", gauge, {0.5f, 0.5f}, {0, -half * 0.25f}, {80, 22}), "MPH", 18, Color(0.74f, 0.78f, 0.86f, 1));

  // The gear sits in the arc's gap, lower right.
  GameObject* gearBox = uiObject("Gear Box", gauge, {0.5f, 0.5f}, toward(306, half * 0.62f), {40, 40});
  image(gearBox, Color(0.1f, 0.1f, 0.12f, 0.9f), ringTexture(0, 1));
  engine::Text* gear = text(widgets::cover(kGearTextName, gearBox), "1", 26, Color(1.0f, 0.82f, 0.2f, 1));

  auto* rpm = gauge->addComponent<game::RPM>();
  needleRect.setLocalRotation(engine::Quaternion::euler(0, 0, -rpm->minAngle));
  rpm->rpmSlider = revArc;
  rpm->radialImage = revArc;
  rpm->targetObject = &needleRect;
  rpm->speed = speed;
  rpm->gear = gear;
  return gauge;
}

}  // namespace content
