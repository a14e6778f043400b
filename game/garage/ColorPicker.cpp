/*
 * Applies a picked colour index to the car in the scene and saves it, while a loader sets its own
 * material from the saved index as it starts.
 */
#include "game/garage/ColorPicker.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Material.h"
#include "game/common/PrefKeys.h"

namespace game {

namespace Prefs = engine::SavedPrefs;

namespace {

bool inList(std::size_t size, int id) { return id >= 0 && static_cast<std::size_t>(id) < size; }

}  // namespace

void ColorPicker::SetColor(int id) {
  // Nothing writes "TruckID", so this is "TruckColor0" in the game.
  Prefs::setInt(PrefKeys::truckColor(Prefs::getInt(PrefKeys::kTruckID, 0)), id);
  engine::GameObject* car = engine::GameObject::findWithTag("Player");
  ColorLoader* loader = car ? car->getComponentInChildren<ColorLoader>() : nullptr;
  // The index is checked against the picker's own list, not the loader's, since the two lists may
  // differ in length.
  if (loader && loader->mat && inList(Colors.size(), id)) loader->mat->setColor(Colors[static_cast<std::size_t>(id)]);
}

void ColorLoader::start() {
  // With nothing saved this reads 0, so the first colour is applied.
  const int saved = Prefs::getInt("TruckColor" + CarID, 0);
  if (saved < 0 || saved > 7 || !mat || !inList(Colors.size(), saved)) return;
  mat->setColor(Colors[static_cast<std::size_t>(saved)]);
}

}  // namespace game
