/*
 * Builds the showroom in code from boxes, cylinders and a plane. buildGarageRoom creates one root
 * object and hangs the lights, shell, props and turntable under it, then the markers for the car
 * and the views; the camera comes last because it copies the first view's pose. paint makes a
 * material once for several pieces to share, and piece gives the boxes and cylinders their pose
 * and renderer. The table's centre is the origin, y = 0 is the floor, the back wall lies at
 * positive z and the near side stays open for the views.
 */
#include "content/garage_scene/detail/GarageRoom.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/garage_scene/detail/Turntable.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "game/ads/AdSafetyAssigner.h"

namespace content::detail {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;
namespace Primitives = engine::Primitives;

// The turntable's top, where the car's wheels stand.
constexpr float kTableTop = 0.16f;
// The platter's radius. The glow ring (+0.12) and the base (+0.25) are derived from it, so each
// shows as a step round the platter.
constexpr float kTableRadius = 3.3f;
constexpr float kBackWall = 8.5f;
constexpr float kSideWall = 11.0f;
constexpr float kWallHeight = 6.0f;

// Emission is set only if a channel of glow is above zero; a plain colour leaves it as the
// material was created. Pieces share the returned material, so a later change to it shows on each
// of them.
std::shared_ptr<Material> paint(const std::string& name, const Color& c, const Color& glow = Color(0, 0, 0)) {
  auto m = Material::create(name);
  m->setColor(c);
  if (glow.r > 0 || glow.g > 0 || glow.b > 0) m->setEmissionColor(glow);
  return m;
}

// The parent is set before the pose, so at and euler count in the parent's space. A null parent
// leaves the object unparented.
GameObject* piece(const std::string& name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                  std::shared_ptr<Material> material, const Vector3& at, const Vector3& euler = {}) {
  GameObject* g = GameObject::create(name);
  if (parent) g->transform().setParent(&parent->transform(), false);
  g->transform().setLocalPosition(at);
  g->transform().setLocalEulerAngles(euler);
  g->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
  g->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(material));
  return g;
}

// The size goes into the mesh, not into the transform's scale, so children keep their own
// dimensions: a drawer line under the chest is 1.5 wide as written, not 1.5 times the chest's
// width.
GameObject* box(const std::string& name, GameObject* parent, const Vector3& size, std::shared_ptr<Material> m,
                const Vector3& at, const Vector3& euler = {}) {
  return piece(name, parent, Primitives::box(size), std::move(m), at, euler);
}

// at is the middle of the height: a disc 0.08 high at y = 0.04 stands on the floor.
GameObject* cylinder(const std::string& name, GameObject* parent, float radius, float height,
                     std::shared_ptr<Material> m, const Vector3& at, int segments = 32) {
  return piece(name, parent, Primitives::cylinder(radius, height, segments), std::move(m), at);
}

// Large polished tiles: a fine grain and a thin dark joint round each tile.
std::shared_ptr<engine::Texture2D> floorTiles() {
  constexpr int kSize = 128;
  auto t = engine::Texture2D::procedural(kSize, kSize, [](int x, int y) {
    // Mixes the coordinates into a repeatable pseudo-random number; unsigned arithmetic wraps, so
    // the large products are well defined. The remainder of 0 to 999 makes grain run from 0.94 to
    // just under 1.
    const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u);
    const float grain = 0.94f + 0.06f * static_cast<float>((h >> 7) % 1000) / 1000.0f;
    // Darkens the first column and row alone. When the texture repeats, the neighbouring tiles'
    // dark edges close the other two sides, which keeps the joint one texel wide.
    const bool joint = x < 1 || y < 1;
    const float k = joint ? 0.78f : grain;
    return Color(k, k, k, 1);
  });
  t->setName("Showroom Tiles");
  // The floor is seen at a low angle, where anisotropic filtering keeps the one-texel joints from
  // blurring away.
  t->anisoLevel = 8;
  return t;
}

// Unlike piece, this needs a parent: the pointer is used without a test. The light is returned so
// that the caller can add settings such as shadows or the cone angle.
engine::Light* lamp(const std::string& name, GameObject* parent, engine::LightType type, const Vector3& at,
                    const Color& colour, float intensity, float range, const Vector3& euler = {}) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  g->transform().setLocalPosition(at);
  g->transform().setLocalEulerAngles(euler);
  auto* light = g->addComponent<engine::Light>();
  light->type = type;
  light->color = colour;
  light->intensity = intensity;
  light->range = range;
  return light;
}

// The ambient light and fog belong to the current render settings and not to the room, so removing
// the room does not bring the earlier values back.
void buildLights(GameObject* room) {
  engine::RenderSettings& rs = engine::RenderSettings::current();
  rs.ambientLight = Color(0.26f, 0.28f, 0.34f);
  rs.fog = false;

  // A soft key light from high in front, for the car's shadow on the table.
  engine::Light* key = lamp("Key Light", room, engine::LightType::Directional, {}, Color(1.0f, 0.96f, 0.9f), 0.75f, 0,
                            {62, 28, 0});
  // A directional light has no position or falloff, so the call above passes an empty place and a
  // range of 0; the angles alone aim it.
  key->shadows = engine::LightShadows::Soft;
  key->shadowStrength = 0.7f;
  // The table's own spot, straight down.
  engine::Light* spot = lamp("Table Spot", room, engine::LightType::Spot, {0, 7.5f, 0}, Color(1.0f, 0.97f, 0.92f),
                             2.2f, 14.0f, {90, 0, 0});
  // The lamp is at 7.5, above the ceiling at 6, so giving this light shadows could let the ceiling
  // block it.
  spot->spotAngle = 70;
  // Rim lights: cool behind on the left, warm behind on the right.
  lamp("Rim Light Cool", room, engine::LightType::Point, {-5.5f, 2.5f, 4.5f}, Color(0.35f, 0.6f, 1.0f), 1.6f, 9.0f);
  lamp("Rim Light Warm", room, engine::LightType::Point, {5.5f, 2.5f, 4.5f}, Color(1.0f, 0.6f, 0.3f), 1.4f, 9.0f);
  lamp("Fill Light", room, engine::LightType::Point, {-3.0f, 3.0f, -5.0f}, Color(0.9f, 0.92f, 1.0f), 0.8f, 12.0f);
}

void buildShell(GameObject* room) {
  auto floorPaint = paint("Showroom Floor", Color(0.2f, 0.21f, 0.24f));
  floorPaint->setMainTexture(floorTiles());
  floorPaint->setMainTextureScale({18, 18});
  GameObject* floor = piece("Floor", room, Primitives::plane(36, 36, 4), floorPaint, {0, 0, 0});
  floor->setTag("Ground");
  auto* floorCollider = floor->addComponent<engine::BoxCollider>();
  // Puts the collider's top at -0.1 + 0.1 = 0, level with the drawn floor.
  floorCollider->setCenter({0, -0.1f, 0});
  floorCollider->setSize({36, 0.2f, 36});

  auto wallPaint = paint("Showroom Wall", Color(0.23f, 0.25f, 0.3f));
  auto seamPaint = paint("Wall Seam", Color(0.13f, 0.14f, 0.17f));
  auto stripGlow = paint("Light Strip", Color(0.7f, 0.85f, 1.0f), Color(0.55f, 0.75f, 1.0f));
  auto accentGlow = paint("Accent Strip", Color(1.0f, 0.6f, 0.2f), Color(1.0f, 0.5f, 0.12f));

  box("Back Wall", room, {kSideWall * 2, kWallHeight, 0.3f}, wallPaint, {0, kWallHeight * 0.5f, kBackWall});
  // The side walls are 8.5 * 2 + 4 = 21 long and centred on z = 0, so they end at 10.5 on both
  // sides, beyond the back wall and beyond the default view at z = -6.6.
  box("Left Wall", room, {0.3f, kWallHeight, kBackWall * 2 + 4}, wallPaint, {-kSideWall, kWallHeight * 0.5f, 0});
  box("Right Wall", room, {0.3f, kWallHeight, kBackWall * 2 + 4}, wallPaint, {kSideWall, kWallHeight * 0.5f, 0});
  box("Ceiling", room, {kSideWall * 2, 0.3f, kBackWall * 2 + 4}, seamPaint, {0, kWallHeight, 0});
  // Panel seams and a skirting along the walls.
  for (int i = -5; i <= 5; ++i) {
    // Seams are 0.05 deep and centred at 8.33, so they run from 8.305 to 8.355: the front stands
    // out from the wall's face at 8.35 and the back is sunk into it. Faces in the same plane would
    // flicker.
    const float x = static_cast<float>(i) * 2.0f;
    box("Seam", room, {0.06f, kWallHeight, 0.05f}, seamPaint, {x, kWallHeight * 0.5f, kBackWall - 0.17f});
  }
  for (int i = -3; i <= 3; ++i) {
    const float z = static_cast<float>(i) * 2.4f;
    box("Seam", room, {0.05f, kWallHeight, 0.06f}, seamPaint, {-kSideWall + 0.17f, kWallHeight * 0.5f, z});
    box("Seam", room, {0.05f, kWallHeight, 0.06f}, seamPaint, {kSideWall - 0.17f, kWallHeight * 0.5f, z});
  }
  box("Skirting", room, {kSideWall * 2, 0.25f, 0.1f}, seamPaint, {0, 0.125f, kBackWall - 0.2f});
  // A glowing line high on the back wall, and an orange one low down.
  box("Strip Back", room, {kSideWall * 2 - 0.4f, 0.08f, 0.05f}, stripGlow, {0, 5.78f, kBackWall - 0.18f});
  box("Accent Back", room, {kSideWall * 2 - 0.4f, 0.05f, 0.05f}, accentGlow, {0, 0.45f, kBackWall - 0.18f});

  // The roller door behind the table: slats in two shades under a frame.
  auto slatA = paint("Door Slat", Color(0.42f, 0.45f, 0.5f));
  auto slatB = paint("Door Slat Shade", Color(0.33f, 0.36f, 0.41f));
  auto frame = paint("Door Frame", Color(0.1f, 0.11f, 0.13f));
  GameObject* door = GameObject::create("Roller Door");
  door->transform().setParent(&room->transform(), false);
  door->transform().setLocalPosition({1.5f, 0, kBackWall - 0.2f});
  // Slats are 0.2 high and 0.24 apart, which leaves gaps of 0.04. The last one, i = 15, is centred
  // at 3.72 and ends at 3.82, just below the top frame's lower edge at 3.85, so a new count or
  // spacing means moving the frame too.
  for (int i = 0; i < 16; ++i)
    box("Slat", door, {6.0f, 0.2f, 0.06f}, (i % 2) ? slatA : slatB, {0, 0.12f + static_cast<float>(i) * 0.24f, 0});
  box("Frame Top", door, {6.6f, 0.3f, 0.12f}, frame, {0, 4.0f, 0});
  box("Frame Left", door, {0.3f, 4.1f, 0.12f}, frame, {-3.15f, 2.0f, 0});
  box("Frame Right", door, {0.3f, 4.1f, 0.12f}, frame, {3.15f, 2.0f, 0});
  // A lit sign over the door: a dark plate in an orange neon frame.
  GameObject* sign = box("Door Sign", door, {3.4f, 0.6f, 0.05f}, frame, {0, 5.3f, -0.02f});
  // Offsets count from the sign's centre, and negative z points into the room: the bars' fronts
  // are at -0.06, ahead of the plate's face at -0.025.
  box("Neon Top", sign, {3.3f, 0.04f, 0.04f}, accentGlow, {0, 0.26f, -0.04f});
  box("Neon Bottom", sign, {3.3f, 0.04f, 0.04f}, accentGlow, {0, -0.26f, -0.04f});
  box("Neon Left", sign, {0.04f, 0.56f, 0.04f}, accentGlow, {-1.63f, 0, -0.04f});
  box("Neon Right", sign, {0.04f, 0.56f, 0.04f}, accentGlow, {1.63f, 0, -0.04f});
  for (int i = 0; i < 7; ++i)
    box("Neon Chevron", sign, {0.05f, 0.32f, 0.04f}, stripGlow, {-1.2f + static_cast<float>(i) * 0.4f, 0, -0.04f},
        {0, 0, 30});

  // Ceiling light panels over the table.
  auto panelGlow = paint("Ceiling Panel", Color(1, 1, 1), Color(0.95f, 0.95f, 1.0f));
  for (float x : {-2.4f, 0.0f, 2.4f}) box("Ceiling Light", room, {1.6f, 0.05f, 5.0f}, panelGlow, {x, kWallHeight - 0.18f, 0});
}

// Tyres, barrels, a tool chest and a bench along the walls.
void buildProps(GameObject* room) {
  auto rubber = paint("Tyre Rubber", Color(0.07f, 0.07f, 0.08f));
  auto hub = paint("Tyre Hub", Color(0.45f, 0.47f, 0.5f));
  auto red = paint("Tool Chest", Color(0.78f, 0.12f, 0.1f));
  auto steel = paint("Steel", Color(0.55f, 0.57f, 0.6f));
  auto dark = paint("Dark Steel", Color(0.16f, 0.17f, 0.2f));
  auto blue = paint("Barrel Blue", Color(0.12f, 0.3f, 0.7f));
  auto wood = paint("Bench Top", Color(0.45f, 0.3f, 0.18f));

  auto tyreStack = [&](const Vector3& at, int count) {
    GameObject* stack = GameObject::create("Tyre Stack");
    stack->transform().setParent(&room->transform(), false);
    stack->transform().setLocalPosition(at);
    for (int i = 0; i < count; ++i) {
      // The step of 0.27 is a tyre's 0.25 plus a gap of 0.02, so five tyres have centres from 0.14
      // to 1.22. The hub is 0.01 taller than the tyre and stands out 0.005 at each end; otherwise
      // it would be hidden inside.
      const float y = 0.14f + static_cast<float>(i) * 0.27f;
      cylinder("Tyre", stack, 0.38f, 0.25f, rubber, {0, y, 0});
      cylinder("Hub", stack, 0.22f, 0.26f, hub, {0, y, 0}, 16);
    }
  };
  tyreStack({-8.8f, 0, 6.6f}, 5);
  tyreStack({-7.9f, 0, 6.9f}, 3);
  tyreStack({8.9f, 0, 3.0f}, 4);
  tyreStack({-9.2f, 0, -1.5f}, 4);

  auto barrel = [&](const Vector3& at, const std::shared_ptr<Material>& colour) {
    // at is a point on the floor, so half the height of 0.9 is added to find the centre. The bands
    // count from that centre and end up 0.73 and 0.17 above the floor.
    GameObject* b = cylinder("Barrel", room, 0.3f, 0.9f, colour, at + Vector3(0, 0.45f, 0), 20);
    cylinder("Band", b, 0.31f, 0.05f, dark, {0, 0.28f, 0}, 20);
    cylinder("Band", b, 0.31f, 0.05f, dark, {0, -0.28f, 0}, 20);
  };
  barrel({8.6f, 0, 6.8f}, blue);
  barrel({9.3f, 0, 6.1f}, red);
  barrel({7.9f, 0, 7.3f}, blue);

  GameObject* chest = box("Tool Chest", room, {1.6f, 1.1f, 0.6f}, red, {-5.2f, 0.55f, kBackWall - 0.55f});
  for (int i = 0; i < 4; ++i)
    box("Drawer Line", chest, {1.5f, 0.025f, 0.02f}, dark, {0, -0.35f + static_cast<float>(i) * 0.24f, -0.31f});
  box("Chest Top", chest, {1.7f, 0.06f, 0.66f}, steel, {0, 0.58f, 0});

  GameObject* bench = box("Bench Top", room, {2.4f, 0.08f, 0.8f}, wood, {5.6f, 0.9f, kBackWall - 0.6f});
  // The legs are 0.9 long and centred 0.45 below a bench top at 0.9, so their feet are exactly at
  // 0. A higher bench needs longer legs.
  for (float x : {-1.1f, 1.1f})
    for (float z : {-0.32f, 0.32f}) box("Leg", bench, {0.08f, 0.9f, 0.08f}, dark, {x, -0.45f, z});
  box("Shelf", bench, {2.3f, 0.05f, 0.7f}, dark, {0, -0.6f, 0});
  box("Tool Board", room, {2.4f, 1.2f, 0.05f}, dark, {5.6f, 2.0f, kBackWall - 0.18f});
  for (int i = 0; i < 5; ++i)
    box("Tool", room, {0.08f, 0.5f, 0.04f}, steel, {4.8f + static_cast<float>(i) * 0.4f, 2.0f, kBackWall - 0.22f},
        {0, 0, static_cast<float>(i % 2) * 20.0f - 10.0f});
}

// The turntable: a fixed base with a glowing ring, and a turning platter
// with marks that show the turn.
GameObject* buildTurntable(GameObject* room) {
  auto base = paint("Turntable Base", Color(0.1f, 0.11f, 0.13f));
  auto ring = paint("Turntable Ring", Color(0.4f, 0.75f, 1.0f), Color(0.3f, 0.65f, 1.0f));
  auto top = paint("Turntable Top", Color(0.3f, 0.32f, 0.36f));
  auto mark = paint("Turntable Mark", Color(0.55f, 0.58f, 0.64f));

  GameObject* table = cylinder("Turntable", room, kTableRadius + 0.25f, 0.08f, base, {0, 0.04f, 0}, 64);
  cylinder("Glow Ring", table, kTableRadius + 0.12f, 0.1f, ring, {0, 0.02f, 0}, 64);
  auto* collider = table->addComponent<engine::BoxCollider>();
  // The centre is relative to the table object at y = 0.04: 0.08 - 0.04 = 0.04 here is 0.08 in the
  // room, and a height of 0.16 then spans 0 to 0.16.
  collider->setCenter({0, kTableTop * 0.5f - 0.04f, 0});  // from the floor to the top
  collider->setSize({kTableRadius * 2, kTableTop, kTableRadius * 2});

  // Fills 0.08 to 0.16, resting on the base. It is the base's sibling, not its child, so turning
  // it carries the marks round while the ring and the collider stay still.
  GameObject* platter = cylinder("Platter", room, kTableRadius, 0.08f, top, {0, kTableTop - 0.04f, 0}, 64);
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.0f;
    // sin and cos take radians, while the Euler angle below stays in degrees. For i = 3, a is 90
    // and the mark lands at x = 2.95, z = 0, turned by the same 90 so that its long side points
    // outwards.
    const float rad = a * 3.14159265f / 180.0f;
    const float r = kTableRadius - 0.35f;
    box("Mark", platter, {0.08f, 0.01f, 0.5f}, mark, {std::sin(rad) * r, 0.045f, std::cos(rad) * r}, {0, a, 0});
  }
  auto* turn = table->addComponent<Turntable>();
  turn->platter = platter;
  // The table stops (and the car with it) while a full-screen ad is shown.
  table->addComponent<game::AdSafetyAssigner>();
  return table;
}

GameObject* marker(const std::string& name, GameObject* parent, const Vector3& at) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  g->transform().setLocalPosition(at);
  return g;
}

// A camera pose at the point, turned to the target but aimed shift metres to
// its left, so the car stands right of the panels on the left.
GameObject* view(const std::string& name, GameObject* parent, const Vector3& at, const Vector3& target, float shift) {
  GameObject* g = marker(name, parent, at);
  // at must not lie straight above or below the target, or on it: the cross product with up would
  // be zero and give no sideways direction.
  const Vector3 ahead = (target - at).normalized();
  // This vector is level, so the shift never changes the aim's height. For the default view it is
  // about (0.91, 0, -0.43), and a shift of 1.4 moves the aim from (0, 0.5, 0) to about (-1.27,
  // 0.5, 0.6).
  const Vector3 right = Vector3::cross(Vector3::up(), ahead).normalized();
  g->transform().lookAt(target - right * shift);
  return g;
}

}  // namespace

GarageRoom buildGarageRoom() {
  GarageRoom r;
  GameObject* room = GameObject::create("Showroom");
  buildLights(room);
  buildShell(room);
  buildProps(room);
  buildTurntable(room);

  // Leaves 0.02 of clearance above the table's collider, whose top is at kTableTop.
  r.spawnPoint = marker("Car Spawn", room, {0, kTableTop + 0.02f, 0});
  // A yaw of 215 turns the marker's +z to about (-0.57, 0, -0.82), towards the side the default
  // view looks from.
  r.spawnPoint->transform().setLocalEulerAngles({0, 215, 0});

  // The index is the contract with the users of GarageRoom: the order must match the list beside
  // views in the header.
  r.views[0] = view("Default View", room, {-3.1f, 1.85f, -6.6f}, {0, 0.5f, 0}, 1.4f);
  r.views[1] = view("Spoiler View", room, {-2.6f, 2.6f, 4.8f}, {0, 0.8f, 0}, 1.0f);
  r.views[2] = view("Rims View", room, {-3.6f, 0.7f, -2.4f}, {0, 0.35f, 0}, 0.9f);
  r.views[3] = view("Neon View", room, {-4.2f, 0.45f, -3.8f}, {0, 0.15f, 0}, 1.0f);
  r.views[4] = view("Hood View", room, {-1.8f, 3.2f, -4.2f}, {0, 0.7f, 0}, 1.0f);
  r.views[5] = view("Colour View", room, {-4.5f, 1.9f, -5.0f}, {0, 0.6f, 0}, 1.3f);
  r.views[6] = view("Suspension View", room, {-5.2f, 0.6f, 0.8f}, {0, 0.4f, 0}, 1.2f);

  // The camera has no parent, so it is not removed with the Showroom object, and its pose is set
  // in world space from the first view.
  r.camera = GameObject::create("Main Camera");
  r.camera->setTag("MainCamera");
  r.camera->transform().setPositionAndRotation(r.views[0]->transform().position(), r.views[0]->transform().rotation());
  auto* camera = r.camera->addComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = Color(0.05f, 0.06f, 0.08f);
  camera->fieldOfView = 46.0f;
  camera->farClipPlane = 120.0f;
  r.camera->addComponent<engine::CameraRenderData>();
  return r;
}

}  // namespace content::detail
