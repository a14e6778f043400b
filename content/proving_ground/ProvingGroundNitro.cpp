/*
 * Sets up the boost in two halves that meet in the scene's nitro component. The car's half is a
 * meter component with a looped sound and a flame, built only when there is a car. The screen's
 * half is a canvas with a round touch button and a keyboard bar; their builders write the meters
 * and the button straight into the nitro component and return their root objects, which are stored
 * there too. Both layouts are built on every machine, and no choice between them is made here.
 */
#include "content/proving_ground/ProvingGroundNitro.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/proving_ground/ProvingGroundDriveTest.h"
#include "content/sounds/CarSounds.h"
#include "content/widgets/Widgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ads/AdSafetyAssigner.h"
#include "game/racing/vehicle/Nitro.h"
#include "game/racing/vehicle/Nitro_Feature.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

const Color kPanel{0.04f, 0.04f, 0.06f, 0.78f};
const Color kTrack{1, 1, 1, 0.16f};
const Color kMeter{0.25f, 0.75f, 1.0f, 0.95f};

using widgets::image;
using widgets::ringTexture;
using widgets::uiObject;

// Makes an image that can be drawn in part, starting full. The fill origin goes with the method, 2
// for the full circle and 0 for the bar, so a new method needs its own origin checked.
engine::Image* filled(GameObject* on, const Color& colour, engine::FillMethod method,
                      std::shared_ptr<engine::Texture2D> sprite = nullptr) {
  engine::Image* img = image(on, colour, std::move(sprite));
  img->setType(engine::ImageType::Filled);
  img->setFillMethod(method);
  img->setFillOrigin(method == engine::FillMethod::Radial360 ? 2 : 0);
  img->setFillAmount(1);
  return img;
}

void text(GameObject* parent, const char* name, const char* shown, int size, Vector2 anchor, Vector2 position,
          Vector2 box, engine::TextAnchor align) {
  widgets::label(uiObject(name, parent, anchor, position, box), shown,
                 {.size = size, .align = align, .bold = true, .wrap = false});
}

// A looped blue flame out of the tail pipe; emits only while boosting.
GameObject* nitroFlame(GameObject& car) {
  GameObject* flame = GameObject::create(kNitroFlameName);
  flame->transform().setParent(&car.transform(), false);
  // Uses the pipe's local position as an offset from the car, so the flame sits at the pipe only
  // if both share the car as parent. A car without that object gets a fixed point low at the rear.
  if (engine::Transform* pipe = car.transform().find("Exhaust Flame")) {
    flame->transform().setLocalPosition(pipe->localPosition());
  } else {
    flame->transform().setLocalPosition({0.35f, 0.3f, -2.3f});
  }
  // Cars face +z, so the flame is turned to -z to blow backwards.
  flame->transform().setLocalRotation(engine::Quaternion::lookRotation({0, 0, -1}));
  auto* ps = flame->addComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.looping = true;
  // Lifetime times speed sets the flame's length: 0.16 s at 6 m/s is about 1 m. At 160 particles a
  // second some 26 are alive at once, well under the limit of 120; raise that limit if rate or
  // lifetime grows much.
  main.startLifetime = 0.16f;
  main.startSpeed = 6.0f;
  main.startSize = 0.32f;
  main.startColor = Color(0.45f, 0.7f, 1.0f, 1.0f);
  main.maxParticles = 120;
  // In world space the particles stay where they were emitted while the car drives on, so the
  // flame trails behind.
  main.simulationSpace = engine::ParticleSimulationSpace::World;
  ps->emission().rateOverTime = 160.0f;
  ps->emission().enabled = false;
  ps->shape().shape = engine::ParticleShape::Cone;
  ps->shape().angle = 8.0f;
  ps->shape().radius = 0.04f;
  ps->colorOverLifetime().enabled = true;
  ps->colorOverLifetime().color = {{{0.0f, Color(1, 1, 1, 1)},
                                    {0.4f, Color(0.6f, 0.8f, 1.0f, 0.9f)},
                                    {1.0f, Color(0.3f, 0.2f, 1.0f, 0)}}};
  return flame;
}

// On the scene's nitro object, flat rather than placed in space: it is only
// ever the player's own car, right under the camera.
engine::AudioSource* nitroSound(GameObject& on) {
  auto* s = on.addComponent<engine::AudioSource>();
  // Must stay silent until a boost, as the loop would otherwise be heard from scene load.
  s->setPlayOnAwake(false);
  s->setClip(content::sounds::flame());
  s->setLoop(true);
  s->setVolume(1.0f);
  return s;
}

// Mobile: a round button ringed by the meter, right side above the pedals.
GameObject* buildMobileHud(GameObject* canvas, game::Nitro& nitro) {
  GameObject* hud = widgets::cover(kNitroMobileName, canvas);
  constexpr float kSize = 150.0f;
  GameObject* ring = uiObject("Nitro Ring", hud, {1, 0}, {-110, 345}, {kSize, kSize});
  image(ring, kPanel, ringTexture(0, 1));
  // Track and meter share size and ring radii, so the meter covers the faint track exactly and
  // uncovers it as it drains.
  image(uiObject("Nitro Track", ring, {0.5f, 0.5f}, {0, 0}, {kSize - 8, kSize - 8}), kTrack, ringTexture(0.8f, 0.97f));
  nitro.nitroSliderMobile = filled(uiObject(kNitroMeterMobileName, ring, {0.5f, 0.5f}, {0, 0}, {kSize - 8, kSize - 8}),
                                   kMeter, engine::FillMethod::Radial360, ringTexture(0.8f, 0.97f));
  // The button's own disc inside the ring, so its graphic is not the meter.
  GameObject* button = uiObject(kNitroButtonName, ring, {0.5f, 0.5f}, {0, 0}, {kSize - 40, kSize - 40});
  auto* disc = image(button, Color(0.1f, 0.35f, 0.7f, 0.85f), ringTexture(0, 1));
  // The disc has to catch the touch for the button to be pressed.
  disc->setRaycastTarget(true);
  auto* b = button->addComponent<engine::Button>();
  b->setTargetGraphic(disc);
  text(button, "Nitro Label", "NITRO", 24, {0.5f, 0.5f}, {0, 0}, {kSize - 40, 40}, engine::TextAnchor::MiddleCenter);
  nitro.nitroButtonsMobile = {b};
  return hud;
}

// Keyboard: a bar at the top centre with its key beside it.
GameObject* buildPcHud(GameObject* canvas, game::Nitro& nitro) {
  GameObject* hud = uiObject(kNitroPcName, canvas, {0.5f, 1}, {0, -52}, {400, 56});
  image(hud, kPanel);
  text(hud, "Nitro PC Label", "NITRO", 24, {0, 0.5f}, {60, 0}, {100, 40}, engine::TextAnchor::MiddleCenter);
  // From the panel's centre the bar spans -90 to 110: the label's box ends at -90 and the key's
  // box begins at 115, so a wider bar would run into both.
  GameObject* track = uiObject("Nitro Bar", hud, {0.5f, 0.5f}, {10, 0}, {200, 20});
  image(track, kTrack);
  nitro.nitroSliderPC = filled(uiObject(kNitroMeterPcName, track, {0.5f, 0.5f}, {0, 0}, {200, 20}), kMeter,
                               engine::FillMethod::Horizontal);
  text(hud, "Nitro PC Key", "SHIFT", 18, {1, 0.5f}, {-45, 0}, {80, 40}, engine::TextAnchor::MiddleCenter);
  return hud;
}

}  // namespace

// Without a car the nitro object and its HUD are still built, only the meter, sound and flame are
// left out.
void addProvingGroundNitro(GameObject* playerCar) {
  if (engine::Engine* eng = engine::Engine::current()) engine::installUi(*eng);

  // An object of its own, not part of the car, so it survives when the drive test destroys the
  // car; boost() then finds it and points it at the new one.
  GameObject* nitroObject = GameObject::create(kNitroName);
  auto* nitro = nitroObject->addComponent<game::Nitro>();
  if (playerCar) {
    auto* feature = playerCar->addComponent<game::Nitro_Feature>();
    feature->nitroSource = nitroSound(*nitroObject);
    feature->nitroParticles = {nitroFlame(*playerCar)};
    // No start signal here: nitro is ready at once, like the controls. The
    // scripted drive test measures the cars without it (and swaps the car).
    feature->raceIsStarted = true;
    const auto& args = engine::Application::commandLineArgs();
    // Only an argument equal to the whole flag switches the nitro off.
    feature->enableNitro = std::find(args.begin(), args.end(), std::string(kDriveTestFlag)) == args.end();
  }

  // Under the race controls' canvas, so the pause panel covers it.
  GameObject* canvas = engine::createUiObject("Nitro Canvas", static_cast<GameObject*>(nullptr));
  canvas->addComponent<engine::Canvas>()->setSortingOrder(6);
  canvas->addComponent<game::AdSafetyAssigner>()->DisableCanvasIfPossible = true;
  nitro->mobileUI = buildMobileHud(canvas, *nitro);
  nitro->PcUI = buildPcHud(canvas, *nitro);
}

}  // namespace content
