/*
 * Carries out the garage panels' button actions on the displayed car. The priced panels share one
 * flow: an unlocked choice is fitted at once, a locked one is stored as pending while the unlock
 * screen opens, and confirming buys it, fits it, redraws the slots and closes the screen.
 * Subclasses supply the category, the first item, the pending field and the fitting call. Loaders
 * are looked up on each action instead of being kept, so a change of car needs no rebinding.
 */
#include "game/garage/CustomizationPanels.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/PrefKeys.h"
#include "game/garage/CustomizationEconomy.h"
#include "game/garage/RealisticPlayerCarVisual.h"

namespace game {

namespace {

template <class T>
T* onPlayerCar() {
  engine::GameObject* car = engine::GameObject::findWithTag("Player");
  return car ? car->getComponentInChildren<T>() : nullptr;
}

void show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.get()) o->setActive(on);
}

}  // namespace

// Priced panels.

template <class Loader>
Loader* PricedPartPanel<Loader>::FindLoader() const {
  return onPlayerCar<Loader>();
}

template <class Loader>
void PricedPartPanel<Loader>::Refresh(Loader* loader) {
  if (!loader) loader = FindLoader();
  // Without a loader the number is -1, which shows every slot as locked, even item 0, though
  // prices are still filled in.
  const int carID = loader ? loader->carID : -1;
  // The three lists may differ in length, so the loop runs to the longest and checks each list
  // before indexing it.
  const std::size_t slots = std::max({prices.size(), locks.size(), names.size()});
  for (std::size_t i = 0; i < slots; ++i) {
    // With a first item of 1, slot 0 shows item 1 at 100 coins and slot 3 shows item 4 at 250.
    const int item = FirstDisplayed() + static_cast<int>(i);
    const bool unlocked = carID >= 0 && CustomizationEconomy::IsUnlocked(carID, Category(), item);
    if (i < prices.size())
      if (engine::Text* t = prices[i].get()) t->setText(std::to_string(CustomizationEconomy::GetUnlockCost(item)));
    if (i < locks.size()) show(locks[i], !unlocked);
    if (i < names.size()) show(names[i], unlocked);
  }
}

template <class Loader>
void PricedPartPanel<Loader>::Select(int id) {
  Loader* loader = FindLoader();
  if (!loader) return;
  if (!CustomizationEconomy::IsUnlocked(loader->carID, Category(), id)) {
    UnlockPanelAppear(id);
    return;
  }
  Fit(*loader, id);
  Refresh(loader);
}

template <class Loader>
void PricedPartPanel<Loader>::UnlockPanelAppear(int id) {
  Loader* loader = FindLoader();
  if (!loader || CustomizationEconomy::IsUnlocked(loader->carID, Category(), id)) return;
  // This writes through a reference to the subclass's own field, where ConfirmUnlock later reads
  // it.
  Pending() = id;
  show(unlockScreen, true);
}

template <class Loader>
void PricedPartPanel<Loader>::CancelUnlockPanel() {
  Pending() = -1;
  show(unlockScreen, false);
}

template <class Loader>
void PricedPartPanel<Loader>::ConfirmUnlock() {
  Loader* loader = FindLoader();
  const int id = Pending();
  // Closing the panel resets the pending item to -1, so a repeated confirm stops here.
  if (!loader || id < 0) return;
  // A shortfall keeps the item pending, next to the not-enough-coins panel.
  if (!CustomizationEconomy::TryUnlock(loader->carID, Category(), id)) return;
  Fit(*loader, id);
  Refresh(loader);
  CancelUnlockPanel();
}

// The template's member bodies are in this source file, so other files can link to them only
// through these instantiations; a new loader type needs its own line.
template class PricedPartPanel<Spoiler_Loader>;
template class PricedPartPanel<Roof_Loader>;
template class PricedPartPanel<Ring_Loader>;

void Car_Spoiler::UnlockPanelAppear() {
  // The overload called here checks ownership again, so an item unlocked in the meantime does not
  // reopen the screen.
  if (pendingSpoilerID >= 0) UnlockPanelAppear(pendingSpoilerID);
}

std::string_view Car_Spoiler::Category() const { return PrefKeys::kSpoiler; }
std::string_view Car_Roof::Category() const { return PrefKeys::kRoof; }
std::string_view Car_Ring::Category() const { return PrefKeys::kRing; }

// Free panels.

void Car_Neon::Select_Neon(int id) {
  if (auto* loader = onPlayerCar<Neon_Loader>()) loader->Select_Neon(id);
}

void Custume_Item::Select_Item(int id) {
  if (auto* loader = onPlayerCar<Custume_Item_Loader>()) loader->Select_Item(id);
}

void Select_CarColor::Select_Color(int colorID) {
  if (auto* visual = engine::findObjectOfType<RealisticPlayerCarVisual>()) {
    visual->ChangeColor(colorID);
  } else if (auto* color = engine::findObjectOfType<Car_Color>()) {
    color->Change_Color(colorID);
  }
}

void Car_Suspension::start() { startSequence(updateAtEndOfFrame()); }

engine::Sequence Car_Suspension::updateAtEndOfFrame() {
  // Waiting until the frame ends lets a loader that appears during this frame still be found.
  co_await engine::WaitForEndOfFrame{};
  Update_Slider();
}

void Car_Suspension::Update_Slider() {
  auto* loader = engine::findObjectOfType<Suspension_Loader>();
  engine::Slider* slider = suspensionDistance.get();
  if (!loader || !slider) return;
  slider->setValue(
      engine::SavedPrefs::getFloat(PrefKeys::carPart(loader->carID, PrefKeys::kSuspension), 0.0f));
}

void Car_Suspension::Set_Suspension() {
  auto* loader = engine::findObjectOfType<Suspension_Loader>();
  engine::Slider* slider = suspensionDistance.get();
  if (loader && slider) loader->Select_Suspension(slider->value());
}

}  // namespace game
