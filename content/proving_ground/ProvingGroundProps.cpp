/*
 * Lines the left side of the straight with a row of cones and a wooden fence that cars can break.
 * Each prop is a root object with a trigger volume, a sound and a break component, and solid
 * pieces hang below it as children. The root has to exist first, because each piece enters itself
 * in the root's break list as it is built. Materials and the cone mesh are made once per row and
 * shared by its props.
 */
#include "content/proving_ground/ProvingGroundProps.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "content/proving_ground/ProvingGround.h"
#include "content/sounds/CarSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/racing/vehicle/Crack_Trigger.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;

// Metres. Pieces float a hair above the ground so nothing starts out overlapping.
constexpr float kLift = 0.005f;
constexpr float kConeHeight = 0.7f;
constexpr float kConeBaseSize = 0.4f;
constexpr float kConeBaseHeight = 0.04f;
constexpr float kPanelLength = 3.0f;
constexpr float kPanelHeight = 1.2f;
constexpr float kPostSize = 0.12f;
constexpr float kBoardHeight = 0.18f;
constexpr float kBoardThickness = 0.04f;
constexpr int kBoards = 3;

// Beside the straight's left edge (-x), from a little ahead of the start.
constexpr float kConeOffset = 11.0f;   // from the straight's centre line
// Three metres further from the road than the cones, so the fence stands behind them.
constexpr float kFenceOffset = 14.0f;
constexpr int kCones = 7;
constexpr float kConeSpacing = 5.0f;
// Panels are set one panel length apart, so 8 of them make an unbroken fence of 24 m.
constexpr int kPanels = 8;
constexpr float kRowAhead = 20.0f;     // first prop this far ahead of the start

// The look shared by props built together; the shared pointers keep it alive for as long as a
// renderer or filter holds it.
struct PropLook {
  std::shared_ptr<Material> cone, coneBase, wood;
  std::shared_ptr<engine::Mesh> coneMesh;
};

// A truncated cone with flat faces, its bottom at y = 0.
std::shared_ptr<engine::Mesh> frustum(float bottomRadius, float topRadius, float height, int sides) {
  std::vector<Vector3> vertices, normals;
  std::vector<int> triangles;
  // Adds one triangle facing outward. If its normal points against the given direction, two
  // corners are swapped, which reverses the winding, and the normal is worked out again. Callers
  // may therefore pass corners in either order. Corners are never shared between triangles, since
  // each needs its own flat normal: 8 sides with 3 triangles each give 72 vertices.
  auto face = [&](Vector3 a, Vector3 b, Vector3 c, const Vector3& outward) {
    Vector3 n = Vector3::cross(b - a, c - a);
    if (Vector3::dot(n, outward) < 0) std::swap(b, c);
    n = Vector3::cross(b - a, c - a).normalized();
    for (const Vector3& v : {a, b, c}) {
      triangles.push_back(static_cast<int>(vertices.size()));
      vertices.push_back(v);
      normals.push_back(n);
    }
  };
  const Vector3 top(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(sides);
    // For the last side this angle is the full circle, which closes the ring on the first side.
    const float a1 = 2.0f * engine::math::kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 b0(bottomRadius * std::cos(a0), 0, bottomRadius * std::sin(a0));
    const Vector3 b1(bottomRadius * std::cos(a1), 0, bottomRadius * std::sin(a1));
    const Vector3 t0(topRadius * std::cos(a0), height, topRadius * std::sin(a0));
    const Vector3 t1(topRadius * std::cos(a1), height, topRadius * std::sin(a1));
    const float mid = (a0 + a1) * 0.5f;
    // The direction through the middle of the side. It ignores the taper, which is enough to tell
    // outside from inside.
    const Vector3 out(std::cos(mid), 0, std::sin(mid));
    face(b0, b1, t1, out);
    face(b0, t1, t0, out);
    face(t0, t1, top, Vector3::up());
  }
  auto mesh = engine::Mesh::create("Traffic Cone");
  // Has to come before the vertices are moved into the mesh, as it reads their count. The zeros
  // will do because the cone has a plain colour and no texture.
  std::vector<engine::Vector2> uv(vertices.size(), engine::Vector2{0, 0});
  mesh->setVertices(std::move(vertices));
  mesh->setNormals(std::move(normals));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateBounds();
  return mesh;
}

std::shared_ptr<Material> material(const char* name, const Color& c) {
  auto m = Material::create(name);
  m->setColor(c);
  return m;
}

PropLook makeLook() {
  return {material("Cone Orange", Color(0.95f, 0.38f, 0.08f)), material("Cone Base", Color(0.12f, 0.12f, 0.12f)),
          material("Fence Wood", Color(0.55f, 0.38f, 0.22f)), frustum(0.16f, 0.03f, kConeHeight, 8)};
}

// A solid piece below the prop, drawn with a mesh whose origin is its collider's bottom centre
// (box meshes are centred, so they are raised by half their height).
GameObject* piece(GameObject* prop, const char* name, const Vector3& local, const Vector3& colliderSize,
                  std::shared_ptr<engine::Mesh> mesh, bool meshCentred, std::shared_ptr<Material> mat) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&prop->transform(), false);
  g->transform().setLocalPosition(local);
  auto* box = g->addComponent<engine::BoxCollider>();
  box->setSize(colliderSize);
  // Raised by half its height, so the piece's origin is the bottom of its collider and callers can
  // give heights from the ground up.
  box->setCenter({0, colliderSize.y * 0.5f, 0});
  GameObject* visual = g;
  if (meshCentred) {
    // A centred mesh gets a child of its own to be raised on, leaving the piece's origin at the
    // bottom.
    visual = GameObject::create(name);
    visual->transform().setParent(&g->transform(), false);
    visual->transform().setLocalPosition({0, colliderSize.y * 0.5f, 0});
  }
  visual->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
  visual->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(mat));
  // Needs the break component that propRoot adds; a prop made any other way would fail here. The
  // object with the collider is listed, not the child that only draws.
  prop->getComponent<game::Crack_Trigger>()->crackRigids.emplace_back(g);
  return g;
}

// The prop's own object: its trigger volume, its breaking sound and the break.
GameObject* propRoot(const char* name, const Vector3& base, const Vector3& triggerSize) {
  GameObject* prop = GameObject::create(name);
  prop->transform().setPosition(base);
  auto* trigger = prop->addComponent<engine::BoxCollider>();
  trigger->setSize(triggerSize);
  // The volume stands on the base point instead of being half sunk below it.
  trigger->setCenter({0, triggerSize.y * 0.5f, 0});
  trigger->setIsTrigger(true);
  auto* sound = prop->addComponent<engine::AudioSource>();
  sound->setClip(sounds::collision());
  // Fully positional, so the crash is heard from where the prop stands.
  sound->setSpatialBlend(1.0f);
  prop->addComponent<game::Crack_Trigger>();
  return prop;
}

GameObject* trafficCone(const Vector3& base, const PropLook& l) {
  // The trigger reaches a little past the pieces, so a car breaks the cone before it touches it.
  GameObject* cone = propRoot(kTrafficConeName, base, {kConeBaseSize + 0.3f, kConeHeight + 0.3f, kConeBaseSize + 0.3f});
  const Vector3 baseSize(kConeBaseSize, kConeBaseHeight, kConeBaseSize);
  piece(cone, "Cone Base", {0, kLift, 0}, baseSize, engine::Primitives::box(baseSize), true, l.coneBase);
  // Starts at 0.005 * 2 + 0.04 = 0.05 m, a hair above the base plate, whose top is at 0.045 m.
  piece(cone, "Cone Body", {0, kLift * 2.0f + kConeBaseHeight, 0},
        {0.26f, kConeHeight - kConeBaseHeight, 0.26f}, l.coneMesh, false, l.cone);
  return cone;
}

GameObject* fencePanel(const Vector3& base, const PropLook& l) {
  // Reaches 0.5 m to either side of the post line and 0.2 m past both ends, so the volumes of
  // neighbouring panels overlap by 0.4 m.
  GameObject* panel = propRoot(kFencePanelName, base, {1.0f, kPanelHeight + 0.4f, kPanelLength + 0.4f});
  const Vector3 post(kPostSize, kPanelHeight, kPostSize);
  // 1.5 - 0.06 = 1.44 m, which sets each post's outer face flush with the panel's end.
  const float postZ = kPanelLength * 0.5f - kPostSize * 0.5f;
  piece(panel, "Fence Post", {0, kLift, -postZ}, post, engine::Primitives::box(post), true, l.wood);
  piece(panel, "Fence Post", {0, kLift, postZ}, post, engine::Primitives::box(post), true, l.wood);
  // Boards hang between the posts, on their road side.
  const Vector3 board(kBoardThickness, kBoardHeight, kPanelLength - kPostSize * 2.0f - 0.02f);
  // 0.06 + 0.02 + 0.01 = 0.09 m: the boards clear the posts by 1 cm. The road lies towards +x, as
  // the fence stands on the -x side.
  const float boardX = kPostSize * 0.5f + kBoardThickness * 0.5f + 0.01f;
  for (int i = 0; i < kBoards; ++i) {
    // The bottom edge of each board: 0.16, 0.56 and 0.96 m for three boards, the top one ending at
    // 1.14 m, below the post tops. Dividing by the gaps between boards needs at least two of them.
    const float y = 0.25f + static_cast<float>(i) * (kPanelHeight - 0.4f) / static_cast<float>(kBoards - 1) -
                    kBoardHeight * 0.5f;
    piece(panel, "Fence Board", {boardX, y, 0}, board, engine::Primitives::box(board), true, l.wood);
  }
  return panel;
}

}  // namespace

// A single prop gets a fresh look of its own, so for many props it is cheaper to share one, as the
// rows below do.
GameObject* addTrafficCone(const Vector3& base) { return trafficCone(base, makeLook()); }
GameObject* addFencePanel(const Vector3& base) { return fencePanel(base, makeLook()); }

void addProvingGroundProps() {
  const PropLook l = makeLook();
  const Vector3 start = provingGroundStart();
  const float x = provingGroundStraightX();
  // Cones stand from 20 m to 50 m ahead of the start.
  for (int i = 0; i < kCones; ++i)
    trafficCone({x - kConeOffset, 0, start.z + kRowAhead + kConeSpacing * static_cast<float>(i)}, l);
  // Positions are panel centres, 20 m to 41 m ahead, so the fence itself runs from 18.5 m to 42.5
  // m.
  for (int i = 0; i < kPanels; ++i)
    fencePanel({x - kFenceOffset, 0, start.z + kRowAhead + kPanelLength * static_cast<float>(i)}, l);
}

}  // namespace content
