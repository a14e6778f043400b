/*
 * Fits a car's saved parts and stores new choices. For the object lists, rims and neon, start()
 * sends the saved index through the Select method, which checks it, fits the part and writes the
 * same value back. Suspension and paint have a separate step for fitting, so their start() saves
 * nothing. carID is part of every key and must be set before start() runs.
 */
#include "game/garage/CarPartLoaders.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/common/PrefKeys.h"
#include "game/garage/RealisticPlayerCarVisual.h"

namespace game {

namespace Prefs = engine::SavedPrefs;

namespace {

// A negative id is refused before the cast to unsigned, and an empty list accepts no id, not even
// 0.
bool inList(std::size_t size, int id) { return id >= 0 && static_cast<std::size_t>(id) < size; }

}  // namespace

bool ShowOnePart(const PartList& parts, int id) {
  if (!inList(parts.size(), id)) return false;
  for (const auto& p : parts)
    if (engine::GameObject* g = p.get()) g->setActive(false);
  // Switched on last, so an object listed twice still ends up visible. An empty entry is a valid
  // choice that shows nothing: the result is still true and the caller saves it.
  if (engine::GameObject* g = parts[static_cast<std::size_t>(id)].get()) g->setActive(true);
  return true;
}

// Object lists.

void Spoiler_Loader::start() { Select_Spoiler(Prefs::getInt(PrefKeys::carPart(carID, PrefKeys::kSpoiler), 0)); }

void Spoiler_Loader::Select_Spoiler(int id) {
  if (ShowOnePart(spoilers, id)) Prefs::setInt(PrefKeys::carPart(carID, PrefKeys::kSpoiler), id);
}

void Roof_Loader::start() { Select_Roof(Prefs::getInt(PrefKeys::carPart(carID, PrefKeys::kRoof), 0)); }

void Roof_Loader::Select_Roof(int id) {
  if (ShowOnePart(roofs, id)) Prefs::setInt(PrefKeys::carPart(carID, PrefKeys::kRoof), id);
}

void Custume_Item_Loader::start() { Select_Item(Prefs::getInt(PrefKeys::carPart(carID, itemName), 0)); }

void Custume_Item_Loader::Select_Item(int id) {
  if (ShowOnePart(items, id)) Prefs::setInt(PrefKeys::carPart(carID, itemName), id);
}

// Rims.

void Ring_Loader::SetRingActive(engine::GameObject* ring, bool on) {
  if (!ring) return;
  ring->setActive(on);
  // The renderers are set too, because an active object with a disabled renderer would stay
  // unseen.
  for (engine::Renderer* r : ring->getComponentsInChildren<engine::Renderer>(true)) r->setEnabled(on);
}

void Ring_Loader::start() { Select_Ring(Prefs::getInt(PrefKeys::carPart(carID, PrefKeys::kRing), 0)); }

void Ring_Loader::Select_Ring(int id) {
  const std::array<const PartList*, 4> wheels{&rings_1, &rings_2, &rings_3, &rings_4};
  // A rim every wheel has, or nothing changes.
  for (const PartList* list : wheels)
    if (!inList(list->size(), id)) return;
  // Runs over the first wheel's length and so relies on equally long lists; the size test only
  // keeps a shorter one from being read past its end.
  for (std::size_t i = 0; i < rings_1.size(); ++i)
    for (const PartList* list : wheels)
      if (i < list->size()) SetRingActive((*list)[i].get(), false);
  for (const PartList* list : wheels) SetRingActive((*list)[static_cast<std::size_t>(id)].get(), true);
  Prefs::setInt(PrefKeys::carPart(carID, PrefKeys::kRing), id);
}

// Neon.

void Neon_Loader::start() { Select_Neon(Prefs::getInt(PrefKeys::carPart(carID, PrefKeys::kNeon), 0)); }

void Neon_Loader::Select_Neon(int id) {
  if (!inList(neons.size(), id)) return;
  // The light is optional: the choice is saved even when none is set.
  if (engine::Light* light = neonLight.get()) light->color = neons[static_cast<std::size_t>(id)];
  Prefs::setInt(PrefKeys::carPart(carID, PrefKeys::kNeon), id);
}

// Suspension.

void Suspension_Loader::awake() { originalPosition = transform().localPosition(); }

void Suspension_Loader::start() { Apply(Prefs::getFloat(PrefKeys::carPart(carID, PrefKeys::kSuspension), 0.0f)); }

void Suspension_Loader::Select_Suspension(float value) {
  Prefs::setFloat(PrefKeys::carPart(carID, PrefKeys::kSuspension), value);
  Apply(value);
}

void Suspension_Loader::Apply(float value) {
  // Measured from the position taken in awake(), not the current one, so calls do not add up: 0.1
  // and then 0.2 ends 0.2 above the original, not 0.3.
  transform().setLocalPosition(originalPosition + engine::Vector3(0, value, 0));
  if (auto* visual = getComponentInParent<RealisticPlayerCarVisual>(true)) visual->ApplySuspension(value);
}

// Paint.

bool Car_Color::Paint(int id) {
  if (!inList(colors.size(), id)) return false;
  auto* renderer = getComponent<engine::MeshRenderer>();
  if (!renderer) return false;
  const auto& materials = renderer->sharedMaterials();
  if (!inList(materials.size(), materialIndex) || !materials[static_cast<std::size_t>(materialIndex)]) return false;
  // This changes the material object itself, so whatever else points to it takes the colour too.
  materials[static_cast<std::size_t>(materialIndex)]->setColor(colors[static_cast<std::size_t>(id)].toColor());
  return true;
}

void Car_Color::start() {
  colorID = Prefs::getInt(PrefKeys::carColor(carID), 0);
  Paint(colorID);
}

void Car_Color::Change_Color(int id) {
  if (!inList(colors.size(), id)) return;
  // The result is ignored on purpose of the rule above: only an index outside the palette is
  // refused, while a missing renderer or material does not stop the choice from being saved.
  Paint(id);
  colorID = id;
  Prefs::setInt(PrefKeys::carColor(carID), id);
}

}  // namespace game
