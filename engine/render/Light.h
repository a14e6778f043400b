#pragma once
// Lights of the forward renderer. The brightest enabled directional light is
// the sun (with a shadow map when the quality level allows); point and spot
// lights light the objects within their range, as many per object as the
// quality level's pixel light count.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
 public:
  ~Light() override;

  LightType type = LightType::Point;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;      // metres, point and spot
  float spotAngle = 30.0f;  // full cone angle, degrees
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;  // 0..1

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  std::unique_ptr<Component> clone() const override;
};

// A glow sprite drawn at its object's position (a lamp's flare). It takes the
// colour of a Light on the same object when there is one; intensity 0 hides it.
class LensFlare final : public Component {
 public:
  ~LensFlare() override;

  float intensity = 1.0f;
  float scale = 1.0f;  // sprite size in metres at intensity 1
  Color color = Color::white();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  std::unique_ptr<Component> clone() const override;
};

}  // namespace engine
