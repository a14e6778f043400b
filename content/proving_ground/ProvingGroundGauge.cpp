/*
 * Builds one canvas for the top left corner, puts the gauge on it and hangs a frame-rate label
 * below. Nothing is returned: the counter component on the canvas is handed the panel and the text
 * it works with.
 */
#include "content/proving_ground/ProvingGroundGauge.h"

#include "content/driving_controls/Gauge.h"
#include "content/widgets/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ads/AdSafetyAssigner.h"
#include "game/racing/vehicle/FPSCounter.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kGaugeSize = 240.0f;  // canvas units

using widgets::image;
using widgets::uiObject;

engine::Text* text(GameObject* on, const char* shown, int size, const Color& colour) {
  return widgets::label(on, shown, {.size = size, .colour = colour, .bold = true, .wrap = false});
}

}  // namespace

void addProvingGroundGauge() {
  if (engine::Engine* eng = engine::Engine::current()) engine::installUi(*eng);

  GameObject* canvas = engine::createUiObject("Gauge Canvas", static_cast<GameObject*>(nullptr));
  // Order 5 lies below the nitro canvas at 6 and the race controls at 10.
  canvas->addComponent<engine::Canvas>()->setSortingOrder(5);
  canvas->addComponent<game::AdSafetyAssigner>()->DisableCanvasIfPossible = true;

  // Measured from the top left corner, y negative downwards: half of 240 plus 24 gives (144,
  // -144), a margin of 24 to both edges.
  buildGauge(canvas, {0, 1}, {kGaugeSize * 0.5f + 24, -kGaugeSize * 0.5f - 24}, kGaugeSize);

  // The frame-rate label under the gauge.
  GameObject* fpsPanel = uiObject(kFpsPanelName, canvas, {0, 1}, {24 + 65, -kGaugeSize - 24 - 30}, {130, 36});
  image(fpsPanel, Color(0.04f, 0.04f, 0.06f, 0.78f));
  GameObject* fpsText = widgets::cover("FPS Text", fpsPanel);
  // On the canvas, so hiding the panel leaves the counter's own switch alone.
  auto* counter = canvas->addComponent<game::FPSCounter>();
  counter->panel = fpsPanel;
  counter->text = text(fpsText, "", 22, Color::white());
}

}  // namespace content
