/*
 * Gives a car its detailed model as it wakes, then paints or lifts that model on request. Waking
 * hands out the car number, has Apply build and fit the model, and finds the result again among
 * the car's children by its generated name. Only then does it store the fitted position, pick the
 * renderer to paint and apply the saved colour. Painting and lifting work on what waking stored,
 * so they do nothing when no model was found.
 */
#include "game/garage/RealisticPlayerCarVisual.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/common/PrefKeys.h"
#include "game/racing/vehicle/EasyCarController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr std::string_view kKeptGroups[] = {"Spoilers", "Roofs", "Rings", "Neon Projector"};

// Tests the object and each ancestor, so a mesh nested deep inside a group stays visible. The walk
// does not stop at the car; names above it count too.
bool inKeptGroup(const GameObject& g) {
  for (const engine::Transform* t = &g.transform(); t; t = t->parent())
    for (std::string_view name : kKeptGroups)
      if (t->gameObject().name() == name) return true;
  return false;
}

// The last of that name in depth-first order, inactive ones included.
GameObject* findLast(const GameObject& root, std::string_view name) {
  GameObject* found = nullptr;
  root.visit(true, [&](const GameObject& g) {
    if (g.name() == name) found = const_cast<GameObject*>(&g);
    return false;
  });
  return found;
}

// Apply names the model with this and awake looks for the same name, so both must use it: "Sedan"
// gives "Sedan_Visual".
std::string visualName(const engine::Prefab& prefab) { return prefab.name() + "_Visual"; }

// v holds the model's wheels in the model's own space, p the colliders in the car's space. All
// four wheels must be non-null and colliders must have at least four entries; an empty entry
// counts as the car's origin.
void fit(GameObject& player, GameObject& model, const std::array<GameObject*, 4>& wheels,
         const std::vector<engine::Ref<engine::WheelCollider>>& colliders) {
  std::array<Vector3, 4> v, p;
  for (std::size_t i = 0; i < 4; ++i) {
    v[i] = model.transform().inverseTransformPoint(wheels[i]->transform().position());
    engine::WheelCollider* c = colliders[i].get();
    p[i] = c ? player.transform().inverseTransformPoint(c->transform().position()) : Vector3::zero();
  }
  float s = RealisticPlayerCarVisual::FitScale(v, p);
  model.transform().setLocalScale({s, s, s});
  // Measured after scaling, because scaling moves the wheels. The shift joins the two centres:
  // collider z values adding up to 0.4 and wheel values adding up to -0.4 move the model by 0.8 /
  // 4 = 0.2.
  Vector3 sumP, sumW;
  for (std::size_t i = 0; i < 4; ++i) {
    sumP += p[i];
    sumW += player.transform().inverseTransformPoint(wheels[i]->transform().position());
  }
  model.transform().setLocalPosition(model.transform().localPosition() + (sumP - sumW) / 4.0f);
}

}  // namespace

// With the order FR, FL, BR, BL, pair 0-1 is the front track and pairs 0-2 and 1-3 are the two
// sides' wheelbases. A model of track 2 and base 3 on colliders of 1.6 and 2.7 gives (0.8 + 0.9) /
// 2 = 0.85.
float RealisticPlayerCarVisual::FitScale(const std::array<Vector3, 4>& v, const std::array<Vector3, 4>& p) {
  const float modelTrack = (v[0] - v[1]).magnitude();
  const float modelBase = ((v[0] - v[2]).magnitude() + (v[1] - v[3]).magnitude()) / 2.0f;
  const float track = (p[0] - p[1]).magnitude();
  const float base = ((p[0] - p[2]).magnitude() + (p[1] - p[3]).magnitude()) / 2.0f;
  // Wheels that nearly coincide give no usable length, so the ratio falls back to 1 instead of
  // dividing by almost zero.
  const float width = modelTrack > 0.01f ? track / modelTrack : 1.0f;
  const float length = modelBase > 0.01f ? base / modelBase : 1.0f;
  return std::clamp((width + length) / 2.0f, 0.5f, 2.0f);
}

void RealisticPlayerCarVisual::Apply(GameObject* player, const engine::Prefab* prefab) {
  if (!player || !prefab || !prefab->valid()) return;
  auto* controller = player->getComponent<Tervane::EasyCarController>();
  if (!controller || controller->Wheel_Colliders.size() < 4) return;

  // Must come before the model is added, or this search would hide the model's meshes as well.
  for (engine::MeshRenderer* r : player->getComponentsInChildren<engine::MeshRenderer>(true))
    if (!inKeptGroup(r->gameObject())) r->setEnabled(false);

  GameObject* model = engine::instantiate(*prefab, &player->transform());
  if (!model) return;
  model->setName(visualName(*prefab));
  // The fit adds its shift to the current local position, so the model has to start from zero.
  model->transform().setLocalPosition(Vector3::zero());
  model->transform().setLocalRotation(engine::Quaternion::identity());
  model->transform().setLocalScale({1, 1, 1});

  // The model is only for show: its colliders and bodies must not disturb the car's own physics.
  for (engine::Collider* c : model->getComponentsInChildren<engine::Collider>(true)) c->setEnabled(false);
  for (engine::Rigidbody* rb : model->getComponentsInChildren<engine::Rigidbody>(true)) {
    rb->setIsKinematic(true);
    rb->setDetectCollisions(false);
  }

  std::array<GameObject*, 4> wheels{};
  bool all = true;
  for (std::size_t i = 0; i < 4; ++i) {
    wheels[i] = findLast(*model, WheelNames[i]);
    all = all && wheels[i];
  }
  // With any wheel missing the model stays at the car's origin at scale 1, its wheels still
  // visible, and still becomes the body.
  if (all) {
    fit(*player, *model, wheels, controller->Wheel_Colliders);
    for (GameObject* w : wheels)
      for (engine::Renderer* r : w->getComponentsInChildren<engine::Renderer>(true)) r->setEnabled(false);
  }
  controller->body = model;
}

void RealisticPlayerCarVisual::HandCarIDToLoaders() {
  GameObject& car = gameObject();
  if (auto* l = car.getComponentInChildren<Spoiler_Loader>(true)) l->carID = carID;
  if (auto* l = car.getComponentInChildren<Roof_Loader>(true)) l->carID = carID;
  if (auto* l = car.getComponentInChildren<Ring_Loader>(true)) l->carID = carID;
  if (auto* l = car.getComponentInChildren<Neon_Loader>(true)) l->carID = carID;
  if (auto* l = car.getComponentInChildren<Suspension_Loader>(true)) l->carID = carID;
  if (auto* l = car.getComponentInChildren<Car_Color>(true)) l->carID = carID;
  for (auto* l : car.getComponentsInChildren<Custume_Item_Loader>(true)) l->carID = carID;
}

// Picks the renderer with the largest bounding box, leaving out objects named as wheels. Squared
// sizes order the same as real ones, and starting at -1 lets even an empty box win. visualInstance
// must be set, which awake checks first.
void RealisticPlayerCarVisual::ChoosePaintRenderer() {
  float best = -1.0f;
  GameObject* model = visualInstance.get();
  for (engine::Renderer* r : model->getComponentsInChildren<engine::Renderer>(true)) {
    if (r->gameObject().name().starts_with("Wheel_")) continue;
    const float size = r->bounds().size().sqrMagnitude();
    if (size > best) {
      best = size;
      colorRenderer = r;
    }
  }
}

void RealisticPlayerCarVisual::awake() {
  HandCarIDToLoaders();
  Apply(&gameObject(), visualPrefab.get());
  // Cleared so that a reference set beforehand is not painted or lifted when no model is found.
  visualInstance.reset();
  colorRenderer.reset();
  if (visualPrefab) {
    const std::string name = visualName(*visualPrefab);
    for (engine::Transform* c : transform().children())
      if (!c->gameObject().destroying() && c->gameObject().name() == name) {
        visualInstance = &c->gameObject();
        break;
      }
  }
  if (auto* palette = getComponentInChildren<Car_Color>(true)) colors = palette->colors;
  GameObject* model = visualInstance.get();
  if (!model) return;
  visualBaseLocalPosition = model->transform().localPosition();
  ChoosePaintRenderer();
  ChangeColor(engine::SavedPrefs::getInt(PrefKeys::carColor(carID), 0));
}

// Without a renderer, palette or material nothing is saved either. With five colours, a colorID of
// 9 paints and saves 4, so a stored number out of range is mended when the car wakes.
void RealisticPlayerCarVisual::ChangeColor(int colorID) {
  engine::Renderer* r = colorRenderer.get();
  if (!r || colors.empty()) return;
  const auto& materials = r->sharedMaterials();
  if (materials.empty()) return;
  const int id = std::clamp(colorID, 0, static_cast<int>(colors.size()) - 1);
  const int slot = std::clamp(colorMaterialIndex, 0, static_cast<int>(materials.size()) - 1);
  if (const auto& m = materials[static_cast<std::size_t>(slot)]) m->setColor(colors[static_cast<std::size_t>(id)].toColor());
  engine::SavedPrefs::setInt(PrefKeys::carColor(carID), id);
}

// Counts from the stored position, so calls do not add up: 0.1 followed by 0.05 leaves the model
// 0.05 up.
void RealisticPlayerCarVisual::ApplySuspension(float value) {
  if (GameObject* model = visualInstance.get())
    model->transform().setLocalPosition(visualBaseLocalPosition + Vector3(0, value, 0));
}

}  // namespace game
