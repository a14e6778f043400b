#pragma once
// The loaders a car carries to wear its saved customisation: one part object
// of a list per category (spoiler, roof, rims on all four wheels, item
// groups), the neon light's colour, the body height and the paint colour.
// Each knows its car by carID; the detailed visual overwrites it when the car
// is created. A select fits the part at once and saves the choice (no flush).
// An index outside a loader's lists changes nothing and saves nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace game {

// A colour with 8-bit channels, as palettes are written.
struct Color32 {
  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  engine::Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

using PartList = std::vector<engine::Ref<engine::GameObject>>;

// Shows entry id of the list and hides the others; false (nothing changed)
// when id is outside it.
bool ShowOnePart(const PartList& parts, int id);

class Spoiler_Loader : public engine::Component {
 public:
  int carID = 0;
  PartList spoilers;

  void start() override;
  void Select_Spoiler(int id);
};

class Roof_Loader : public engine::Component {
 public:
  int carID = 0;
  PartList roofs;

  void start() override;
  void Select_Roof(int id);
};

class Custume_Item_Loader : public engine::Component {
 public:
  int carID = 0;
  std::string itemName = "Item 0";
  PartList items;

  void start() override;
  void Select_Item(int id);
};

class Ring_Loader : public engine::Component {
 public:
  int carID = 0;
  // One list per wheel, same length and order.
  PartList rings_1, rings_2, rings_3, rings_4;

  void start() override;
  void Select_Ring(int id);
  // Sets the object's active state and every renderer below it.
  static void SetRingActive(engine::GameObject* ring, bool on);
};

class Neon_Loader : public engine::Component {
 public:
  int carID = 0;
  engine::Ref<engine::Light> neonLight;
  std::vector<engine::Color> neons;

  void start() override;
  void Select_Neon(int id);
};

// The body's height: the saved offset moves this object and the detailed
// visual among its parents. Applied at start, once the visual has handed
// over the car's number and built its model.
class Suspension_Loader : public engine::Component {
 public:
  int carID = 0;
  engine::Vector3 originalPosition;

  void awake() override;
  void start() override;
  void Select_Suspension(float value);

 private:
  void Apply(float value);
};

class Car_Color : public engine::Component {
 public:
  int carID = 0;
  int materialIndex = 0;
  int colorID = 0;
  std::vector<Color32> colors;

  void start() override;
  void Change_Color(int colorID);

 private:
  bool Paint(int id);
};

}  // namespace game
