#include "content/proving_ground/ProvingGroundGauge.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/proving_ground/HudWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/vehicle/FPSCounter.h"
#include "game/vehicle/RPM.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kGaugeSize = 240.0f;  // canvas units

using hud::image;
using hud::ringTexture;
using hud::uiObject;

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

engine::Text* text(GameObject* on, const char* shown, int size, const Color& colour) {
  auto* t = on->addComponent<engine::Text>();
  t->setText(shown);
  t->setFontSize(size);
  t->setBold(true);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setWrap(false);
  t->setColor(colour);
  t->setRaycastTarget(false);
  return t;
}

}  // namespace

void addProvingGroundGauge() {
  if (engine::Engine* eng = engine::Engine::current()) engine::installUi(*eng);

  GameObject* canvas = engine::createUiObject("Gauge Canvas", static_cast<GameObject*>(nullptr));
  canvas->addComponent<engine::Canvas>()->setSortingOrder(5);

  const float half = kGaugeSize * 0.5f;
  GameObject* gauge = uiObject(kGaugeName, canvas, {0, 1}, {half + 24, -half - 24}, {kGaugeSize, kGaugeSize});
  image(gauge, Color(0.04f, 0.04f, 0.06f, 0.78f), ringTexture(0, 1));

  const auto ring = ringTexture(0.76f, 0.96f);
  const Vector2 arcSize{kGaugeSize - 12, kGaugeSize - 12};
  // The arc's whole travel, dim, under the live arc.
  arc(uiObject("Rev Track", gauge, {0.5f, 0.5f}, {0, 0}, arcSize), Color(1, 1, 1, 0.16f), ring, 0.7f);
  engine::Image* revArc =
      arc(uiObject(kRevArcName, gauge, {0.5f, 0.5f}, {0, 0}, arcSize), Color(1.0f, 0.55f, 0.08f, 0.95f), ring, 0.07f);

  // Unturned, the needle points down from the centre, where the arc starts;
  // it waits at the gauge's smallest angle until the car is found.
  GameObject* needle = uiObject(kNeedleName, gauge, {0.5f, 0.5f}, {0, 0}, {6, half - 14});
  auto& needleRect = *needle->getComponent<engine::RectTransform>();
  needleRect.setPivot({0.5f, 1.0f});
  image(needle, Color(0.95f, 0.18f, 0.12f, 1));
  image(uiObject("Needle Hub", gauge, {0.5f, 0.5f}, {0, 0}, {26, 26}), Color(0.2f, 0.2f, 0.22f, 1), ringTexture(0, 1));

  engine::Text* speed = text(uiObject(kSpeedTextName, gauge, {0.5f, 0.5f}, {0, 34}, {170, 64}), "0", 50, Color::white());

  // The gear sits in the arc's gap, lower right.
  GameObject* gearBox = uiObject("Gear Box", gauge, {0.5f, 0.5f}, {64, -64}, {48, 48});
  image(gearBox, Color(0.1f, 0.1f, 0.12f, 0.9f), ringTexture(0, 1));
  GameObject* gearObject = engine::createUiObject(kGearTextName, gearBox);
  gearObject->getComponent<engine::RectTransform>()->stretchToParent();
  engine::Text* gear = text(gearObject, "1", 30, Color(1.0f, 0.82f, 0.2f, 1));

  auto* rpm = gauge->addComponent<game::RPM>();
  needleRect.setLocalRotation(engine::Quaternion::euler(0, 0, -rpm->minAngle));
  rpm->rpmSlider = revArc;
  rpm->radialImage = revArc;
  rpm->targetObject = &needleRect;
  rpm->speed = speed;
  rpm->gear = gear;

  // The frame-rate label under the gauge.
  GameObject* fpsPanel = uiObject(kFpsPanelName, canvas, {0, 1}, {24 + 65, -kGaugeSize - 24 - 30}, {130, 36});
  image(fpsPanel, Color(0.04f, 0.04f, 0.06f, 0.78f));
  GameObject* fpsText = engine::createUiObject("FPS Text", fpsPanel);
  fpsText->getComponent<engine::RectTransform>()->stretchToParent();
  // On the canvas, so hiding the panel leaves the counter's own switch alone.
  auto* counter = canvas->addComponent<game::FPSCounter>();
  counter->panel = fpsPanel;
  counter->text = text(fpsText, "", 22, Color::white());
}

}  // namespace content
