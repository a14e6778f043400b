#pragma once
// Assembles a drivable car from its data: the player's car, the opponents
// and the garage's display car all come from here.
//
// The tree (names are stable, other code may look them up):
//   <car name>           Rigidbody, BoxCollider, Car_AI, EasyCarAudio,
//                        EasyCarController, Garage_Settings; tag "Player"
//                        or "Racer"; the player's car also carries the
//                        RealisticPlayerCarVisual and the part loaders, an
//                        opponent the detailed body and stock parts only
//     Body               the painted body (EasyCarController.body); on the
//                        player's car a simple one, with Car_Color, that the
//                        detailed visual ("<car> Detailed_Visual") replaces
//     Suspension/        Suspension_Loader; Spoilers/ and Roofs/ (with
//                        Decals/) hold the parts and their loaders
//     Neon Projector     the neon Light and its Neon_Loader
//     Cabin Collider     BoxCollider over the cabin
//     Wheel Colliders/   Front Left, Front Right, Rear Left, Rear Right:
//                        WheelCollider + WheelSkidmarks, in that order
//     Wheels/            the visible wheels, same names and order, each with
//                        Rings/ (Tyre, Rim 0..): Ring_Loader on Wheels
//     Center Of Mass     its local position is the body's centre of mass
//     Ray Position       ground-ray origin (Car_AI.rayPosition)
//     Lights/            Brake Light L/R, Reverse Light L/R (Light + LensFlare)
//     Sounds/            the car's audio sources (EasyCarAudio), with the
//                        smoke, flame and spark effects beside them
//
// The root's origin is the point on the ground under the car's middle.

#include <string>

#include "content/cars/CarData.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"

namespace engine {
class GameObject;
}

namespace content {

// What a player's car can be fitted with (index 0 of each is the stock car),
// and the item group of its decals.
inline constexpr int kCarSpoilerChoices = 5;
inline constexpr int kCarRoofChoices = 4;
inline constexpr int kCarRimChoices = 5;
inline constexpr int kCarDecalChoices = 4;
inline constexpr int kCarNeonChoices = 7;
inline constexpr const char* kDecalItemName = "Decal";

enum class CarRole {
  Player,    // tag "Player": the player's car and the garage's display car
  Opponent,  // tag "Racer"
};

struct CarBuildOptions {
  CarRole role = CarRole::Player;
  int paint = -1;  // index into the car's colours; -1 takes the car's own
  std::string name;  // empty: the car's name
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// Builds the car tree (woken once it is complete). Never null.
engine::GameObject* buildCar(const CarData& car, const CarBuildOptions& options = {});
// The car with this number from the car list; null with an error outside it.
engine::GameObject* buildCar(int carIndex, const CarBuildOptions& options = {});
// An object template of a listed car, for instantiate(). Position and
// rotation come from instantiate; the other options are kept.
engine::Prefab carPrefab(int carIndex, const CarBuildOptions& options = {});

}  // namespace content
