#pragma once
// Swaps a car's simple meshes for a detailed model when the car is created:
// the car's own meshes are hidden except its customisation groups ("Spoilers",
// "Roofs", "Rings", "Neon Projector"), the model is made a child of the car,
// fitted to the four wheel colliders by one uniform scale and a shift, its own
// wheels hidden, made the car's body, painted in the saved colour and raised
// by the suspension. It also hands the car's number to the car's loaders.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/garage/CarPartLoaders.h"

namespace engine {
class GameObject;
class Prefab;
class Renderer;
}  // namespace engine

namespace game {

class RealisticPlayerCarVisual : public engine::Component {
 public:
  // Model wheel names in wheel-collider order.
  static constexpr std::array<std::string_view, 4> WheelNames{"Wheel_FR", "Wheel_FL", "Wheel_BR", "Wheel_BL"};

  std::shared_ptr<engine::Prefab> visualPrefab;
  int carID = 0;
  int colorMaterialIndex = 0;
  engine::Ref<engine::GameObject> visualInstance;
  engine::Ref<engine::Renderer> colorRenderer;
  std::vector<Color32> colors;
  engine::Vector3 visualBaseLocalPosition;

  // Replaces the car's look with the template's model; nothing without a car
  // controller with four wheel colliders.
  static void Apply(engine::GameObject* player, const engine::Prefab* visualPrefab);
  // The model's uniform scale for the colliders: clamp((width + length ratio) / 2, 0.5, 2).
  static float FitScale(const std::array<engine::Vector3, 4>& modelWheels,
                        const std::array<engine::Vector3, 4>& colliders);

  void awake() override;
  // Paints palette entry colorID (clamped) and saves it.
  void ChangeColor(int colorID);
  // Raises the model by value metres above its fitted position.
  void ApplySuspension(float value);

 private:
  void HandCarIDToLoaders();
  void ChoosePaintRenderer();
};

}  // namespace game
