#pragma once
// A bare car for the sound and controls tests: a 1000 kg body, four wheel
// colliders, every sound source and effect object, and a car component that
// stays switched off so the tests set its speed and revs themselves. The
// scene gets one camera shake.

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine
namespace game {
class Car_AI;
class Shake_Utility;
}  // namespace game
namespace Tervane {
class EasyCarAudio;
class EasyCarController;
}  // namespace Tervane

namespace controlstest {

struct TestCar {
  engine::GameObject* root = nullptr;
  engine::Rigidbody* body = nullptr;
  Tervane::EasyCarController* controller = nullptr;
  Tervane::EasyCarAudio* audio = nullptr;
  game::Car_AI* ai = nullptr;
  game::Shake_Utility* shake = nullptr;
  engine::AudioSource* engine = nullptr;
  engine::AudioSource* collision = nullptr;
  engine::AudioSource* gear = nullptr;
  engine::AudioSource* startSkid = nullptr;
  engine::AudioSource* asphaltSkid = nullptr;
  engine::AudioSource* grassSkid = nullptr;
  engine::AudioSource* flame = nullptr;
  std::vector<engine::ParticleSystem*> smokes;
  engine::ParticleSystem* spark = nullptr;
  engine::ParticleSystem* exhaust = nullptr;
};

TestCar makeCar(const std::string& name = "Car", const engine::Vector3& position = {},
                bool withSpark = true, bool withLaunchSource = true, bool withFlameSource = true);

// A contact at point, the other side closing at relativeSpeed m/s; a null
// body makes it a wall.
engine::Collision contact(const engine::Vector3& point, float relativeSpeed,
                          engine::Rigidbody* other = nullptr);

}  // namespace controlstest
