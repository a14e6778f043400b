/*
 * Assembles a drivable car from one CarData record: a root with rigid body, controller, AI, audio
 * and damage, and children for body, wheels, lamps and sounds. buildCar works out the wheel
 * heights first, since the meshes are made from them, and fills the controller's lists as the
 * parts appear. Meshes of listed cars are kept and shared between instances, while paint, trim and
 * tail lamps are made per car. The player's car also gets the customisation loaders and a detailed
 * visual. Effects, shadow and Garage_Settings come last, in that order, because they depend on
 * what was built before.
 */
#include "content/cars/CarBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/cars/detail/CarDetailMesh.h"
#include "content/cars/detail/CarMeshes.h"
#include "content/cars/detail/CarPartMeshes.h"
#include "content/cars/detail/BlobShadow.h"
#include "content/cars/detail/DentsOnVisibleBody.h"
#include "content/cars/detail/CarWheelMeshes.h"
#include "content/effects/CarSoundRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Prefab.h"
#include "engine/render/Mesh.h"
#include "game/garage/CarPartLoaders.h"
#include "game/garage/ColorPicker.h"
#include "game/garage/Garage_Settings.h"
#include "game/garage/RealisticPlayerCarVisual.h"
#include "game/racing/race/Car_AI.h"
#include "game/racing/vehicle/CarDamage.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/WheelSkidmarks.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;

// This order is shared by index with kModelWheelNames, wheelAt and rimSets, and with the
// controller's two wheel lists; reordering one means reordering them all.
constexpr const char* kWheelNames[4] = {"Front Left", "Front Right", "Rear Left", "Rear Right"};
// The detailed model's wheels, beside the colliders of kWheelNames.
constexpr const char* kModelWheelNames[4] = {"Wheel_FL", "Wheel_FR", "Wheel_BL", "Wheel_BR"};

using PartList = game::PartList;

// The loaders' lists get one entry per mesh design, so the number of choices declared for a car
// has to equal the number of designs made here.
static_assert(kCarSpoilerChoices == kSpoilerDesignCount && kCarRoofChoices == kRoofDesignCount &&
              kCarRimChoices == kRimDesignCount && kCarDecalChoices == kDecalDesignCount);

// The position is relative to the parent, so parts are placed in the car's own measure wherever
// and however the root stands.
GameObject* child(GameObject* parent, const char* name, const Vector3& localPosition = {}) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  g->transform().setLocalPosition(localPosition);
  return g;
}

std::shared_ptr<Material> material(const std::string& name, const Color& c) {
  auto m = Material::create(name);
  m->setColor(c);
  return m;
}

// A surface with a sun highlight and a lighter edge toward the silhouette,
// so shapes read in shade and a dark car never melts into the asphalt.
std::shared_ptr<Material> shiny(const std::string& name, const Color& c, const Color& sheen, float gloss,
                                const Color& rim) {
  auto m = material(name, c);
  m->setColor("_HighlightColor", sheen);
  m->setFloat("_Glossiness", gloss);
  m->setColor("_RimColor", rim);
  return m;
}

// Shared by every car: glass, headlights, chrome, tyres and the rim sets.
struct SharedCarMaterials {
  std::shared_ptr<Material> glass = shiny("Car Glass", {0.05f, 0.07f, 0.1f}, {0.9f, 0.92f, 1.0f}, 60.0f,
                                          {0.12f, 0.14f, 0.18f});
  // Emission makes the lamps look lit without a light source of their own.
  std::shared_ptr<Material> headlights = [] {
    auto m = material("Car Headlights", {1.0f, 0.97f, 0.85f});
    m->setEmissionColor({0.95f, 0.92f, 0.8f});
    return m;
  }();
  std::shared_ptr<Material> chrome = shiny("Car Chrome", {0.72f, 0.74f, 0.78f}, {1, 1, 1}, 40.0f,
                                           {0.25f, 0.26f, 0.3f});
  std::shared_ptr<Material> decal = shiny("Car Decal", {0.95f, 0.95f, 0.93f}, {0.8f, 0.8f, 0.8f}, 48.0f,
                                          {0.2f, 0.2f, 0.2f});
  std::shared_ptr<Material> decalEdge = shiny("Car Decal Edge", {0.05f, 0.05f, 0.06f}, {0.5f, 0.5f, 0.5f}, 48.0f, {});
  std::shared_ptr<Material> tyre = shiny("Car Tyre", {0.06f, 0.06f, 0.065f}, {0.12f, 0.12f, 0.12f}, 8.0f,
                                         {0.1f, 0.1f, 0.11f});
  // Metal and accent of each rim design.
  std::vector<std::shared_ptr<Material>> rims[kRimDesignCount] = {
      {shiny("Rim Silver", {0.78f, 0.8f, 0.83f}, {1, 1, 1}, 30.0f, {0.2f, 0.2f, 0.22f}),
       shiny("Rim Silver Hub", {0.35f, 0.36f, 0.4f}, {1, 1, 1}, 30.0f, {})},
      {shiny("Rim Gunmetal", {0.22f, 0.23f, 0.26f}, {0.8f, 0.8f, 0.85f}, 30.0f, {0.15f, 0.15f, 0.17f}),
       shiny("Rim Gunmetal Hub", {0.85f, 0.2f, 0.1f}, {1, 1, 1}, 30.0f, {})},
      {shiny("Rim Dish", {0.85f, 0.86f, 0.9f}, {1, 1, 1}, 50.0f, {0.25f, 0.25f, 0.28f}),
       shiny("Rim Dish Lip", {0.95f, 0.75f, 0.25f}, {1, 1, 1}, 50.0f, {0.2f, 0.16f, 0.05f})},
      {shiny("Rim Turbine", {0.08f, 0.08f, 0.09f}, {0.6f, 0.6f, 0.6f}, 30.0f, {0.18f, 0.18f, 0.2f}),
       shiny("Rim Turbine Blades", {0.1f, 0.75f, 0.85f}, {1, 1, 1}, 30.0f, {})},
      {shiny("Rim White", {0.92f, 0.92f, 0.9f}, {1, 1, 1}, 30.0f, {0.15f, 0.15f, 0.15f}),
       shiny("Rim White Hub", {0.1f, 0.1f, 0.12f}, {0.6f, 0.6f, 0.6f}, 30.0f, {})},
  };
};

// Made on the first call and kept until the program ends. Changing one of these materials would
// change every car that uses it, so anything that varies per car is made in buildCar instead.
const SharedCarMaterials& sharedMaterials() {
  static const SharedCarMaterials m;
  return m;
}

game::Color32 color32(const Color& c) {
  // Clamping comes before the cast because a value over 255 would not fit the byte: 1.2 becomes
  // 255, and 0.5 becomes 127.5, rounded to 128.
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Neon colours: the first is dark (no glow), then the bright ones.
std::vector<Color> neonColours() {
  // Seven entries, to agree with kCarNeonChoices. The static_assert in buildCar checks that
  // constant against a literal 7 and cannot see this list, so a new colour means changing all
  // three.
  return {{0, 0, 0},          {0.1f, 0.9f, 1.0f}, {1.0f, 0.15f, 0.85f}, {0.4f, 1.0f, 0.2f},
          {1.0f, 0.5f, 0.05f}, {0.2f, 0.35f, 1.0f}, {1.0f, 0.1f, 0.1f}};
}

// A null mesh still yields a bare object without filter or renderer, so entry k of a loader's list
// stays design k even when that design has nothing to draw.
GameObject* meshObject(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                       std::vector<std::shared_ptr<Material>> materials, const Vector3& at = {}) {
  GameObject* g = child(parent, name.c_str(), at);
  if (mesh) {
    g->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    g->addComponent<engine::MeshRenderer>()->setSharedMaterials(std::move(materials));
  }
  return g;
}

// The meshes of one car, made once: every instance shares them (a dented
// car dents its own copy).
struct CarMeshSet {
  // simpleBody is what the player's car drives on; detailBody is worn by opponents and by the
  // player's detailed visual. The vectors below are indexed by design number.
  std::shared_ptr<engine::Mesh> simpleBody, detailBody, tyre;
  std::vector<std::shared_ptr<engine::Mesh>> rims, spoilers, roofs, decals;
};

CarMeshSet makeMeshes(const CarData& car, float wheelY);

// Cars of the list are made once; any other car data (a test's own) each time.
CarMeshSet meshesOf(const CarData& car, float wheelY) {
  const auto& list = carList();
  // Asks whether car is itself an element of the list, by address; a copy of a listed car does not
  // count.
  const bool listed = !list.empty() && &car >= &list.front() && &car <= &list.back();
  if (!listed) return makeMeshes(car, wheelY);
  // Keyed by address, which suits only the list's own elements: other car data may be gone later
  // and its address taken by a different car. wheelY is not part of the key, so it must depend on
  // the car's data alone, as it does in buildCar.
  static std::map<const CarData*, CarMeshSet> made;
  auto found = made.find(&car);
  if (found != made.end()) return found->second;
  // Returns a copy of the set, but that copies shared pointers, not geometry.
  return made.emplace(&car, makeMeshes(car, wheelY)).first->second;
}

CarMeshSet makeMeshes(const CarData& car, float wheelY) {
  CarMeshSet m;
  // One outline feeds the detailed body, spoilers, roofs and decals, so the add-on parts are
  // shaped to the same body they sit on.
  const CarOutline outline = carOutline(car, wheelY);
  m.simpleBody = makeCarBodyMesh(car);
  m.detailBody = makeCarDetailMesh(outline);
  m.tyre = makeTyreMesh(car.wheels);
  for (int k = 0; k < kRimDesignCount; ++k) m.rims.push_back(makeRimMesh(car.wheels, k));
  for (int k = 0; k < kSpoilerDesignCount; ++k) m.spoilers.push_back(makeSpoilerMesh(outline, k));
  for (int k = 0; k < kRoofDesignCount; ++k) m.roofs.push_back(makeRoofMesh(outline, k));
  for (int k = 0; k < kDecalDesignCount; ++k) m.decals.push_back(makeDecalMesh(outline, k));
  return m;
}

std::shared_ptr<Material> paintMaterial(const std::string& name, const Color& c) {
  return shiny(name, c, {0.75f, 0.75f, 0.75f}, 48.0f, {0.3f, 0.32f, 0.36f});
}

engine::Light* addLamp(GameObject* parent, const char* name, const Vector3& at, const Color& c) {
  GameObject* g = child(parent, name, at);
  auto* light = g->addComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = c;
  light->range = 4.0f;
  light->intensity = 0.0f;  // the car switches it on
  // The flare starts dark like the light. Only the light is returned, so the flare has to be
  // reached through the light's game object.
  auto* flare = g->addComponent<engine::LensFlare>();
  flare->color = c;
  flare->scale = 0.45f;
  flare->intensity = 0.0f;
  return light;
}

// A negative index means rear-wheel drive. Other values are cast directly, so driveTypeIndex must
// number the types in the order of the DriveType enum.
Tervane::DriveType driveTypeOf(const CarData& car) {
  int i = car.driveTypeIndex();
  return i < 0 ? Tervane::DriveType::Rear : static_cast<Tervane::DriveType>(i);
}

}  // namespace

GameObject* buildCar(const CarData& car, const CarBuildOptions& options) {
  // Lives until the function returns, so it spans the making of every object and component below.
  engine::ConstructionScope scope;
  const CarBodyData& b = car.body;
  const CarWheelData& w = car.wheels;

  GameObject* root = GameObject::create(options.name.empty() ? car.name : options.name);
  // The tag and the player-only parts are what the role decides; physics and drive settings are
  // the same for both.
  root->setTag(options.role == CarRole::Player ? "Player" : "Racer");
  root->transform().setPositionAndRotation(options.position, options.rotation);

  auto* rb = root->addComponent<engine::Rigidbody>();
  rb->setMass(car.mass);
  rb->setAngularDrag(0.05f);

  // The hull on the root, the cabin on a child: one compound body.
  auto* hull = root->addComponent<engine::BoxCollider>();
  // Heights are measured from the ground at the root's origin. With a clearance of 0.2 and a hull
  // 0.6 high, the centre is at 0.5 and the box spans 0.2 to 0.8.
  hull->setCenter({0, b.groundClearance + b.hullHeight * 0.5f, 0});
  hull->setSize({b.width, b.hullHeight, b.length});
  GameObject* cabin = child(root, "Cabin Collider",
                            {0, b.groundClearance + b.hullHeight + b.cabinHeight * 0.5f, b.cabinOffset});
  // The cabin box is narrower and shorter than the cabin's own figures, and at least 0.4 long, so
  // a car with little or no cabin length still gets a box with depth.
  cabin->addComponent<engine::BoxCollider>()->setSize(
      {b.width * 0.8f, b.cabinHeight, std::max(0.4f, b.cabinLength * 0.85f)});

  // Body.
  const SharedCarMaterials& shared = sharedMaterials();
  // A negative options.paint selects the car's own default. This one material goes to the body,
  // the spoilers, the roofs and the detailed visual, so a repaint of it reaches them together.
  auto paint = paintMaterial(car.name + " Paint", car.paintColor(options.paint < 0 ? car.paint : options.paint));
  auto trim = shiny(car.name + " Trim", car.trimColor(), {0.3f, 0.3f, 0.32f}, 20.0f, {0.16f, 0.17f, 0.2f});
  // Each car lights its own tail lamps.
  auto tailLamps = material(car.name + " Tail Lamps", {0.55f, 0.02f, 0.02f});

  // Wheels: the suspension tops sit so that, with a quarter of the car's
  // weight on each spring, the root's origin is on the ground.
  float frontZ = w.axleOffset + w.wheelbase * 0.5f;
  float rearZ = w.axleOffset - w.wheelbase * 0.5f;
  float halfTrack = w.track * 0.5f;
  // How far a spring gives under a quarter of the weight: 1200 kg on a spring of 58860 is 2943 /
  // 58860 = 0.05. A zero spring counts as no sag, avoiding a division by zero.
  float sag = w.spring > 0.0f ? car.mass * 9.81f * 0.25f / w.spring : 0.0f;
  // Compression at rest: the target plus the sag, at most the whole travel.
  float restCompression = std::min(w.suspensionDistance, w.suspensionDistance * w.targetPosition + sag);
  // With radius 0.33, travel 0.2, target 0.5 and sag 0.05, the rest compression is 0.15 and the
  // top sits at 0.33 + 0.2 - 0.15 = 0.38.
  float topY = w.radius + w.suspensionDistance - restCompression;
  Vector3 wheelAt[4] = {{-halfTrack, topY, frontZ},
                        {halfTrack, topY, frontZ},
                        {-halfTrack, topY, rearZ},
                        {halfTrack, topY, rearZ}};
  // Comes back to the wheel's radius, 0.33 in the example above, which is a wheel just touching
  // the ground at the root's origin.
  const float wheelRestY = topY - (w.suspensionDistance - restCompression);
  const CarMeshSet meshes = meshesOf(car, wheelRestY);
  const bool player = options.role == CarRole::Player;
  // The order counts, as the materials go to the mesh as a list. The simple body takes the same
  // first five and leaves out the chrome.
  const std::vector<std::shared_ptr<Material>> bodyMaterials{paint,     shared.glass,      trim,
                                                             tailLamps, shared.headlights, shared.chrome};
  // The player's car drives on a simple body that its detailed visual
  // replaces; an opponent wears the detailed body itself and stock parts.
  GameObject* bodyObject = child(root, "Body");
  if (player) {
    bodyObject->addComponent<engine::MeshFilter>()->setSharedMesh(meshes.simpleBody);
    bodyObject->addComponent<engine::MeshRenderer>()->setSharedMaterials(
        {paint, shared.glass, trim, tailLamps, shared.headlights});
    auto* palette = bodyObject->addComponent<game::Car_Color>();
    palette->carID = car.id;
    // Filled in the order of car.colors, so a palette index means the same colour as options.paint
    // does.
    for (int i = 0; i < static_cast<int>(car.colors.size()); ++i) palette->colors.push_back(color32(car.paintColor(i)));
  } else {
    bodyObject->addComponent<engine::MeshFilter>()->setSharedMesh(meshes.detailBody);
    bodyObject->addComponent<engine::MeshRenderer>()->setSharedMaterials(bodyMaterials);
  }

  GameObject* colliders = child(root, "Wheel Colliders");
  GameObject* visuals = child(root, "Wheels");
  PartList rimSets[4];

  // Added before the wheels are made, because the loop below appends to its wheel lists; the
  // remaining settings follow once the parts they point to exist.
  auto* controller = root->addComponent<Tervane::EasyCarController>();
  for (int i = 0; i < 4; ++i) {
    GameObject* c = child(colliders, kWheelNames[i], wheelAt[i]);
    auto* wc = c->addComponent<engine::WheelCollider>();
    wc->setRadius(w.radius);
    wc->setMass(w.mass);
    wc->setSuspensionDistance(w.suspensionDistance);
    wc->setSuspensionSpring({w.spring, w.damper, w.targetPosition});
    // The curve is read, given a new stiffness and written back, which keeps the collider's other
    // friction values.
    engine::WheelFrictionCurve forward = wc->forwardFriction();
    forward.stiffness = w.forwardStiffness;
    wc->setForwardFriction(forward);
    engine::WheelFrictionCurve sideways = wc->sidewaysFriction();
    sideways.stiffness = w.sidewaysStiffness;
    wc->setSidewaysFriction(sideways);
    c->addComponent<game::WheelSkidmarks>();
    controller->Wheel_Colliders.push_back(wc);

    // The drawn wheel starts at its rest height, not at the suspension top: 0.38 less the 0.05 of
    // travel still open gives 0.33.
    GameObject* v = child(visuals, kWheelNames[i], wheelAt[i] - Vector3(0, w.suspensionDistance - restCompression, 0));
    // The tyre and its rim turn with the wheel; on the right the rim faces right.
    GameObject* rings = child(v, "Rings");
    // The half turn is on the inner object, so v, which is handed to the controller, starts
    // without a rotation of its own.
    if (wheelAt[i].x > 0) rings->transform().setLocalRotation(engine::Quaternion::euler(0, 180, 0));
    meshObject(rings, "Tyre", meshes.tyre, {shared.tyre});
    // An opponent gets rim 0 alone. The player's car gets every design on each wheel, for
    // Ring_Loader further down.
    for (int k = 0; k < (player ? kRimDesignCount : 1); ++k)
      rimSets[i].push_back(meshObject(rings, "Rim " + std::to_string(k), meshes.rims[static_cast<std::size_t>(k)],
                                      shared.rims[k]));
    controller->Wheel_Transforms.push_back(v);
  }

  GameObject* com = child(root, "Center Of Mass", car.centerOfMassPoint());
  GameObject* ray = child(root, "Ray Position", {0, b.groundClearance + b.hullHeight * 0.5f, 0});

  // Lamps just behind the tail.
  GameObject* lights = child(root, "Lights");
  float lampY = b.groundClearance + b.hullHeight * 0.7f;
  float lampZ = -b.length * 0.5f - 0.1f;
  // For a car 1.8 wide the brake lamps sit 0.9 * 0.94 - 0.22 = 0.626 from the middle, and the
  // reverse lamps at 0.45 of that, about 0.28.
  float outer = b.width * 0.5f * 0.94f - 0.22f;
  float inner = outer * 0.45f;
  const Color brakeRed{1.0f, 0.08f, 0.05f};
  const Color reverseWhite{1.0f, 0.97f, 0.9f};
  controller->brakeLights = {addLamp(lights, "Brake Light L", {-outer, lampY, lampZ}, brakeRed),
                             addLamp(lights, "Brake Light R", {outer, lampY, lampZ}, brakeRed)};
  controller->reverseLights = {addLamp(lights, "Reverse Light L", {-inner, lampY - 0.08f, lampZ}, reverseWhite),
                               addLamp(lights, "Reverse Light R", {inner, lampY - 0.08f, lampZ}, reverseWhite)};

  GameObject* sounds = child(root, "Sounds");
  GameObject* engineSoundObject = child(sounds, "Engine");
  auto* engineSound = engineSoundObject->addComponent<engine::AudioSource>();
  // Looping but not self-starting: the source stays silent until something plays it. Full spatial
  // blend makes it heard from the car's position.
  engineSound->setLoop(true);
  engineSound->setPlayOnAwake(false);
  engineSound->setSpatialBlend(1.0f);

  // Both roles get this component; nothing in this function turns it on or off by role.
  auto* ai = root->addComponent<game::Car_AI>();
  ai->rayPosition = ray;
  auto* audio = root->addComponent<Tervane::EasyCarAudio>();
  audio->engineSource = engineSound;

  controller->driveWheels = driveTypeOf(car);
  controller->body = bodyObject;
  controller->centerOfMass = com;
  controller->enginePower = car.enginePower;
  controller->brakePower = car.brakePower;
  controller->maxSteer = car.maxSteer;
  // maxSpeed and originalMaxSpeed start from the same figure, so a different starting limit has to
  // be set in both.
  controller->maxSpeed = car.maxSpeed;
  controller->originalMaxSpeed = car.maxSpeed;
  controller->numberOfGears = car.numberOfGears;
  controller->gearRatio = car.gearRatio;
  controller->nextGearSpeed = car.nextGearSpeed;
  controller->GearShiftDelay = car.gearShiftDelay;
  // The material made for this car alone, so braking does not light up the tail of another car.
  controller->brakeMaterial = tailLamps;

  if (player) {
    // The customisation groups: the parts ride with the body's height.
    GameObject* suspension = child(root, "Suspension");
    // The spoilers, roofs and decals below hang under this object, so moving it moves them with
    // it.
    suspension->addComponent<game::Suspension_Loader>()->carID = car.id;
    GameObject* spoilers = child(suspension, "Spoilers");
    auto* spoilerLoader = spoilers->addComponent<game::Spoiler_Loader>();
    spoilerLoader->carID = car.id;
    for (int k = 0; k < kSpoilerDesignCount; ++k)
      spoilerLoader->spoilers.push_back(meshObject(spoilers, "Spoiler " + std::to_string(k),
                                                   meshes.spoilers[static_cast<std::size_t>(k)],
                                                   {paint, trim, shared.headlights}));
    GameObject* roofs = child(suspension, "Roofs");
    auto* roofLoader = roofs->addComponent<game::Roof_Loader>();
    roofLoader->carID = car.id;
    for (int k = 0; k < kRoofDesignCount; ++k)
      roofLoader->roofs.push_back(meshObject(roofs, "Roof " + std::to_string(k), meshes.roofs[static_cast<std::size_t>(k)],
                                             {paint, trim, shared.headlights}));
    // Placed under Roofs, so decals follow that group as well as the suspension group above it.
    GameObject* decals = child(roofs, "Decals");
    auto* decalLoader = decals->addComponent<game::Custume_Item_Loader>();
    decalLoader->carID = car.id;
    decalLoader->itemName = kDecalItemName;
    for (int k = 0; k < kDecalDesignCount; ++k)
      decalLoader->items.push_back(meshObject(decals, "Decal " + std::to_string(k),
                                              meshes.decals[static_cast<std::size_t>(k)],
                                              {shared.decal, shared.decalEdge}));

    GameObject* neon = child(root, "Neon Projector", {0, b.groundClearance * 0.5f + 0.05f, w.axleOffset});
    auto* neonLight = neon->addComponent<engine::Light>();
    neonLight->type = engine::LightType::Point;
    // Three quarters of the longer side: a car 4.2 long gets 3.15, about a metre past either end
    // when the light is near the middle.
    neonLight->range = std::max(b.length, b.width) * 0.75f;
    neonLight->intensity = 3.0f;
    auto* neonLoader = neon->addComponent<game::Neon_Loader>();
    neonLoader->carID = car.id;
    neonLoader->neonLight = neonLight;
    neonLoader->neons = neonColours();
    static_assert(kCarNeonChoices == 7);

    auto* rims = visuals->addComponent<game::Ring_Loader>();
    rims->carID = car.id;
    // One set per wheel, in the order front left, front right, rear left, rear right, with the
    // same design at the same index in each.
    rims->rings_1 = rimSets[0];
    rims->rings_2 = rimSets[1];
    rims->rings_3 = rimSets[2];
    rims->rings_4 = rimSets[3];

    // The older colour scheme tints the trim; unsaved, the trim keeps its colour.
    auto* trimColour = bodyObject->addComponent<game::ColorLoader>();
    trimColour->mat = trim;
    trimColour->CarID = std::to_string(car.id);
    // Index 0 is the trim's present colour, so choosing it gives the car's own look back.
    trimColour->Colors = {car.trimColor(),         {0.75f, 0.76f, 0.8f}, {0.9f, 0.1f, 0.1f}, {0.1f, 0.3f, 0.9f},
                          {0.95f, 0.75f, 0.1f}, {0.1f, 0.6f, 0.25f}, {0.95f, 0.95f, 0.95f}, {0.5f, 0.2f, 0.7f}};

    auto* visual = root->addComponent<game::RealisticPlayerCarVisual>();
    visual->carID = car.id;
    // The model is built only when the prefab is instantiated, so the lambda captures copies and
    // shared pointers. The captured materials include this car's paint and tail lamps, which ties
    // the model's look to the car's.
    visual->visualPrefab = std::make_shared<engine::Prefab>(
        car.name + " Detailed",
        [detailBody = meshes.detailBody, tyre = meshes.tyre, name = car.name, bodyMaterials, wheelAt] {
          // Only what the model needs: the car data may be gone when it is made.
          const CarMeshSet m{.detailBody = detailBody, .tyre = tyre};
          GameObject* model = GameObject::create(name + " Detailed");
          model->addComponent<engine::MeshFilter>()->setSharedMesh(m.detailBody);
          model->addComponent<engine::MeshRenderer>()->setSharedMaterials(bodyMaterials);
          // Where the model's wheels stand: it is made to the colliders' measure.
          for (int i = 0; i < 4; ++i) meshObject(model, kModelWheelNames[i], m.tyre, {sharedMaterials().tyre}, wheelAt[i]);
          return model;
        });
    // The dents follow the body the player sees.
    root->addComponent<DentsOnVisibleBody>();
  }

  // Only the body panels dent, not the wheels.
  root->addComponent<game::CarDamage>()->MeshList = {bodyObject->getComponent<engine::MeshFilter>()};

  // Sounds, clips, smoke, flames and sparks, wired into the car's audio.
  content::effects::fitCarSoundAndEffects(*root);
  // After the effects, which are placed by the drawn body's box: the shadow
  // is a little wider and longer than the body, so it shows around the car.
  // The player's detailed visual hides the car's own meshes but keeps the
  // neon group, so that car's shadow rides there, centred on the ground.
  const float shadowWidth = b.width * 1.2f, shadowLength = b.length * 1.08f;
  // Looked up by the name given to the neon object above; a rename must be made in both places, or
  // the shadow goes on the root. Negating the local position cancels the object's offset: a neon
  // at (0, 0.15, 0.1) gets a shadow at (0, -0.15, -0.1), back at the root's origin.
  if (engine::Transform* neon = player ? root->transform().find("Neon Projector") : nullptr)
    detail::addBlobShadow(neon->gameObject(), shadowWidth, shadowLength, -neon->localPosition());
  else
    detail::addBlobShadow(*root, shadowWidth, shadowLength);
  // Last, so it finds every race component when it wakes.
  root->addComponent<game::Garage_Settings>();
  return root;
}

// An unknown index gives a null pointer, so callers have to check the result.
GameObject* buildCar(int carIndex, const CarBuildOptions& options) {
  const CarData* car = findCar(carIndex);
  return car ? buildCar(*car, options) : nullptr;
}

// An unknown index gives an empty prefab. The lambda keeps a pointer to the car data, not a copy,
// so that data must outlive the prefab; the options are copied.
engine::Prefab carPrefab(int carIndex, const CarBuildOptions& options) {
  const CarData* car = findCar(carIndex);
  if (!car) return {};
  CarBuildOptions kept = options;
  // The placement is cleared so that instances start from a neutral pose; name, role and paint
  // carry over from the caller's options.
  kept.position = {};
  kept.rotation = {};
  return engine::Prefab(car->name, [car, kept] { return buildCar(*car, kept); });
}

}  // namespace content
