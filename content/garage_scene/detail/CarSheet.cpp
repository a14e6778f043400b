/*
 * Redraws the car's info card when the garage's chosen car changes. lateUpdate compares the
 * garage's ID with the last one shown and calls show on a difference. show then finds the list's
 * best figures and writes the texts and bars, skipping widgets that are gone.
 */
#include "content/garage_scene/detail/CarSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/cars/CarData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/CarSelect.h"

namespace content::detail {
namespace {

const char* driveName(int type) {
  switch (type) {
    case 0: return "FRONT-WHEEL DRIVE";
    case 1: return "REAR-WHEEL DRIVE";
    case 2: return "FOUR-WHEEL DRIVE";
    case 3: return "ALL-WHEEL DRIVE";
  }
  return "";
}

std::string whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

void CarSheet::lateUpdate() {
  const game::CarSelect* g = garage.get();
  if (g && g->ID != shown_) show(g->ID);
}

void CarSheet::show(int car) {
  // Recorded before the range check, so a bad ID is tried once and not every frame; the old text
  // stays.
  shown_ = car;
  const std::vector<CarData>& list = carList();
  if (car < 0 || car >= static_cast<int>(list.size())) return;
  const CarData& c = list[static_cast<std::size_t>(car)];
  // Starting at 1 keeps the division below from dividing by zero. Half the best figure fills 0.15
  // + 0.85 * 0.5 = 0.575.
  float best[3] = {1, 1, 1};
  for (const CarData& other : list) {
    best[0] = std::max(best[0], other.maxSpeed);
    best[1] = std::max(best[1], other.enginePower);
    best[2] = std::max(best[2], other.mass);
  }
  const float figures[3] = {c.maxSpeed, c.enginePower, c.mass};
  const std::string shown[3] = {whole(c.maxSpeed) + " mph", whole(c.enginePower) + " Nm", whole(c.mass) + " kg"};
  if (engine::Text* t = carName.get()) t->setText(c.name);
  if (engine::Text* t = drive.get()) t->setText(driveName(c.driveTypeIndex()));
  for (int i = 0; i < 3; ++i) {
    if (engine::Text* t = values[i].get()) t->setText(shown[i]);
    // A bar never empties, so the lightest car still shows one.
    if (engine::Image* b = bars[i].get()) b->setFillAmount(0.15f + 0.85f * figures[i] / best[i]);
  }
}

}  // namespace content::detail
