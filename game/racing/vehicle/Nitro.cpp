/*
 * Runs the player's boost as a request flag plus a meter. start launches startUp, which hooks the
 * on-screen buttons and, if the scene enables nitro, goes on to findCar for the car's components
 * and the control mode. From then on the key or the button handlers set nitroState, and update
 * turns it into meter changes, car mass, sound, particles and HUD fill. Until raceStarted holds,
 * update returns at once and no request can be raised.
 */
#include "game/racing/vehicle/Nitro.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/racing/vehicle/Nitro_Feature.h"

namespace game {

// The two references are tested before raceIsStarted is read, so this also tells callers that
// carController and nitroController can be followed.
bool Nitro::raceStarted() const { return carController && nitroController && nitroController->raceIsStarted; }

bool Nitro::CanApplyNitro() const { return raceStarted() && nitroController->Amount > 0; }

// Sets the request to the current answer rather than just raising it, so a press with an empty
// meter also clears an earlier request.
void Nitro::Apply_Nitro() {
  if (!PC_Mode) nitroState = CanApplyNitro();
}

void Nitro::Release_Nitro() {
  if (!PC_Mode && raceStarted()) nitroState = false;
}

// Holds are tracked per button, so with two buttons down, releasing one leaves the set non-empty
// and the boost requested. The set is kept up to date in keyboard mode too, where nitroState is
// left alone.
void Nitro::SetMobileNitroButtonPressed(const engine::Button* nitroButton, bool isPressed) {
  if (isPressed)
    pressedMobileNitroButtons.insert(nitroButton);
  else
    pressedMobileNitroButtons.erase(nitroButton);
  if (!PC_Mode) nitroState = !pressedMobileNitroButtons.empty() && CanApplyNitro();
}

void Nitro::AddMobileButtonTrigger(engine::EventTrigger& eventTrigger, engine::EventTriggerType eventType,
                                   std::function<void()> callback) {
  engine::EventTriggerEntry entry;
  entry.eventID = eventType;
  // The callback is moved into the listener, which drops the event data because the handlers need
  // only their captured references.
  entry.callback.addPersistentListener([callback = std::move(callback)](engine::BaseEventData&) { callback(); });
  eventTrigger.entries().push_back(std::move(entry));
}

void Nitro::RegisterMobileNitroButtons() {
  engine::Ref<Nitro> self(this);
  for (const auto& ref : nitroButtonsMobile) {
    engine::Button* button = ref.get();
    if (!button) continue;
    if (nitroSliderMobile && button->targetGraphic() == nitroSliderMobile.get())
      engine::log::warning(kSharedGraphicWarning, button);
    // An EventTrigger already on the button is reused, and the new entries are appended to those
    // it has.
    auto* trigger = button->getComponent<engine::EventTrigger>();
    if (!trigger) trigger = button->gameObject().addComponent<engine::EventTrigger>();
    // The handlers outlive neither side: a destroyed nitro or button drops out.
    engine::Ref<engine::Button> b(button);
    AddMobileButtonTrigger(*trigger, engine::EventTriggerType::PointerDown, [self, b] {
      if (self && b) self->SetMobileNitroButtonPressed(b.get(), true);
    });
    AddMobileButtonTrigger(*trigger, engine::EventTriggerType::PointerUp, [self, b] {
      if (self && b) self->SetMobileNitroButtonPressed(b.get(), false);
    });
  }
}

void Nitro::start() { startSequence(startUp()); }

engine::Sequence Nitro::startUp() {
  RegisterMobileNitroButtons();
  co_await engine::WaitForEndOfFrame{};

  // This lookup decides just whether nitro is enabled; findCar takes the meter itself from the
  // player's car.
  Nitro_Feature* feature = engine::findObjectOfType<Nitro_Feature>();
  if (!feature || !feature->enableNitro) {
    if (!feature) engine::log::info("No Nitro_Feature in the scene; nitro stays off.", this);
    if (mobileUI) mobileUI->setActive(false);
    if (PcUI) PcUI->setActive(false);
    co_return;
  }
  startSequence(findCar());
}

engine::Sequence Nitro::findCar() {
  // The end of the next frame: the race has spawned the cars by then.
  co_await engine::NextFrame{};
  co_await engine::WaitForEndOfFrame{};

  engine::GameObject* player = engine::GameObject::findWithTag("Player");
  if (!player) {
    engine::log::error("No car tagged Player in the scene; nitro stays off.", this);
    co_return;
  }
  carController = player->getComponent<Tervane::EasyCarController>();
  carRigidbody = player->getComponent<engine::Rigidbody>();
  // Read before any boost can change it, as boostOff restores this value and each boost is
  // computed from it.
  if (carRigidbody) mass = carRigidbody->mass();
  nitroController = player->getComponent<Nitro_Feature>();
  if (!carController || !nitroController)
    engine::log::error("The car tagged Player needs an EasyCarController and a Nitro_Feature for nitro.", player);
  if (!carRigidbody) engine::log::error("The car tagged Player has no rigid body; nitro cannot lighten it.", player);
  inputSystem = engine::findObjectOfType<Tervane::InputSystem>();
  if (!inputSystem) {
    engine::log::error("No InputSystem in the scene; the nitro HUD stays as it is.", this);
    co_return;
  }
  // Without an InputSystem this line is not reached, so PC_Mode keeps its value, by default the
  // button mode.
  PC_Mode = inputSystem->controlType == Tervane::InputType::Keyboard;
  if (mobileUI) mobileUI->setActive(!PC_Mode);
  if (PcUI) PcUI->setActive(PC_Mode);
}

void Nitro::setMass(float kg) {
  if (carRigidbody) carRigidbody->setMass(kg);
}

// Follows nitroController and carController unchecked, so call it only once raceStarted() has
// returned true, as update does.
void Nitro::boostOff() {
  setNitroSound(nitroController->nitroSource.get(), false);
  carController->nitro_Mode = false;
  setMass(mass);
  setNitroParticles(nitroController->nitroParticles, false);
}

void Nitro::update() {
  if (!raceStarted()) return;
  Nitro_Feature& meter = *nitroController;
  const float dt = engine::Time::deltaTime();

  if (PC_Mode) {
    const engine::KeyCode key = inputSystem ? inputSystem->Nitro : engine::KeyCode::LeftShift;
    if (engine::Input::getKey(key))
      nitroState = meter.Amount > 0;
    else if (engine::Input::getKeyUp(key))
      nitroState = false;
  }

  if (nitroState) {
    if (meter.Amount > 0) {
      // At the default rates a full meter lasts 100 / 50 = 2 s and an empty one refills in 100 /
      // 10 = 10 s.
      meter.Amount -= meter.reduceRate * dt;
      // Computed from the stored normal mass, not the body's current one; otherwise the car would
      // get lighter on every boosted frame.
      setMass(boostedMass(mass, meter.nitroBoost));
      setNitroSound(meter.nitroSource.get(), true);
      carController->nitro_Mode = true;
      setNitroParticles(meter.nitroParticles, true);
    }
    // Ends the boost in the frame that overdraws the meter: 0.5 left, less 50 * 0.02, gives -0.5.
    // Refilling waits until nitroState is cleared.
    if (meter.Amount < 0) boostOff();
  } else if (meter.Amount < 100) {
    meter.Amount += meter.increaseRate * dt;
    boostOff();
  }

  // The meter may sit slightly outside 0..100, so the fill is clamped: -0.5 shows as 0.
  const float fill = std::clamp(meter.Amount / 100.0f, 0.0f, 1.0f);
  if (nitroSliderMobile) nitroSliderMobile->setFillAmount(fill);
  if (nitroSliderPC) nitroSliderPC->setFillAmount(fill);
}

}  // namespace game
