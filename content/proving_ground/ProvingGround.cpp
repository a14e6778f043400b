/*
 * Builds a complete driving scene in code: sky, sun, ground, a long straight, a closed loop,
 * walls, a chase camera and the player's car. The loop is made from a sampled centre line that is
 * widened into a strip, and the same strip serves for both collision and drawing. The camera's
 * shake object is created before the car because the car's audio, and the optional drive test, are
 * given a pointer to it. Controls and nitro need a built car, while the gauge and settings are
 * added either way.
 */
#include "content/proving_ground/ProvingGround.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/cars/CarBuilder.h"
#include "content/proving_ground/ProvingGroundControls.h"
#include "content/proving_ground/ProvingGroundDriveTest.h"
#include "content/proving_ground/ProvingGroundGauge.h"
#include "content/proving_ground/ProvingGroundNitro.h"
#include "content/proving_ground/ProvingGroundProps.h"
#include "content/proving_ground/ProvingGroundSettings.h"
#include "content/proving_ground/ProvingGroundSkidmarks.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "game/common/PrefKeys.h"
#include "game/racing/vehicle/EasyCarAudio.h"
#include "game/racing/vehicle/Shake_Utility.h"
#include "game/racing/vehicle/SmoothFollow2.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;

// Layout, metres. The ground spans x in [-kGroundHalfWidth, kGroundHalfWidth]
// and z in [-kGroundHalfLength, kGroundHalfLength].
constexpr float kGroundHalfWidth = 450.0f;
// The straight ends 100 m short of this at each end.
constexpr float kGroundHalfLength = 1300.0f;
constexpr float kStraightX = -200.0f;
constexpr float kStraightHalfLength = 1200.0f;
constexpr float kStraightWidth = 16.0f;
// The loop's centre line spans x 50 to 250 and z -300 to 300. Its asphalt begins at x 43, well
// clear of the straight, whose near side is at x -192. A change to the radius, either width or
// either position has to keep them apart.
constexpr float kLoopCentreX = 150.0f;
constexpr float kLoopStraight = 400.0f;  // length of each of the loop's straights
constexpr float kLoopRadius = 100.0f;
constexpr float kLoopWidth = 14.0f;
constexpr float kRoadTop = 0.02f;  // asphalt stands this far above the ground
constexpr float kWallHeight = 2.0f;

std::shared_ptr<Material> material(const char* name, const Color& c) {
  auto m = Material::create(name);
  m->setColor(c);
  return m;
}

// Adds what is needed for drawing and no collider, then returns g so that a call can be chained.
GameObject* drawn(GameObject* g, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> mat) {
  g->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
  g->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(mat));
  return g;
}

// The collider and the mesh get the same size, so what is seen is what a car hits.
GameObject* solidBox(const char* name, const Vector3& centre, const Vector3& size,
                     std::shared_ptr<Material> mat) {
  GameObject* g = GameObject::create(name);
  g->transform().setPosition(centre);
  g->addComponent<engine::BoxCollider>()->setSize(size);
  return drawn(g, engine::Primitives::box(size), std::move(mat));
}

// The loop's centre line: two straights joined by half circles, anticlockwise
// seen from above, sampled about every two metres.
std::vector<Vector3> loopCentreLine() {
  std::vector<Vector3> points;
  const float half = kLoopStraight * 0.5f;
  // 400 m gives 200 steps, and a half circle of about 314 m gives 157, so the whole loop has 714
  // points.
  const int straightSteps = static_cast<int>(kLoopStraight / 2.0f);
  const int arcSteps = static_cast<int>(engine::math::kPi * kLoopRadius / 2.0f);
  auto addStraight = [&](float x, float zFrom, float zTo) {
    // The end point is left out because the next piece starts there. Including it would put two
    // equal points in the line and a quad of no length in the strip. The arcs do the same.
    for (int i = 0; i < straightSteps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(straightSteps);
      points.push_back({kLoopCentreX + x, kRoadTop, zFrom + (zTo - zFrom) * t});
    }
  };
  auto addArc = [&](float cz, float startAngle) {
    for (int i = 0; i < arcSteps; ++i) {
      float a = startAngle + engine::math::kPi * static_cast<float>(i) / static_cast<float>(arcSteps);
      points.push_back({kLoopCentreX + kLoopRadius * std::cos(a), kRoadTop, cz + kLoopRadius * std::sin(a)});
    }
  };
  // The order matters, as each piece must start where the one before it ended. The first straight
  // ends at (100, 200) from the loop's centre, where the arc of angle 0 begins, and the last arc
  // returns to (100, -200), the first point.
  addStraight(kLoopRadius, -half, half);
  addArc(half, 0.0f);
  addStraight(-kLoopRadius, half, -half);
  addArc(-half, engine::math::kPi);
  return points;
}

// A flat closed strip of this width round the centre line, facing up.
void stripMesh(const std::vector<Vector3>& centre, float width, std::vector<Vector3>& vertices,
               std::vector<int>& triangles) {
  // Both output vectors must arrive empty, since the triangle indices count from 0 and not from
  // the vertices already there.
  const int n = static_cast<int>(centre.size());
  for (int i = 0; i < n; ++i) {
    // The direction at a point is taken from its two neighbours, which shares a bend evenly
    // between the quads on either side. The indices wrap, and adding n before subtracting 1 keeps
    // the first one from going negative.
    Vector3 ahead = centre[static_cast<std::size_t>((i + 1) % n)] - centre[static_cast<std::size_t>((i + n - 1) % n)];
    // For a heading of +Z this points to +X, the right-hand side. The loop runs towards +Z on its
    // east side, so there the right is the outside.
    Vector3 side = Vector3::cross(Vector3::up(), ahead).normalized() * (width * 0.5f);
    vertices.push_back(centre[static_cast<std::size_t>(i)] - side);
    vertices.push_back(centre[static_cast<std::size_t>(i)] + side);
  }
  for (int i = 0; i < n; ++i) {
    // Each point owns two vertices, 2i on the left and 2i + 1 on the right. The last quad wraps
    // round: with 714 points, i 713 gets c 0 and d 1, which closes the strip.
    int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
    // Keep cross(b - a, c - a) pointing up: clockwise seen from above.
    auto up = [&](int p, int q, int r) {
      // The sign of the cross product's y tells which way the triangle faces. On the loop's first
      // straight, b - a is (14, 0, 0) and d - a is (14, 0, 2), so y is -28 and the triangle is
      // stored as a, d, b.
      Vector3 f = Vector3::cross(vertices[static_cast<std::size_t>(q)] - vertices[static_cast<std::size_t>(p)],
                                 vertices[static_cast<std::size_t>(r)] - vertices[static_cast<std::size_t>(p)]);
      if (f.y >= 0)
        triangles.insert(triangles.end(), {p, q, r});
      else
        triangles.insert(triangles.end(), {p, r, q});
    };
    // The two triangles share the diagonal from a to d and together cover the quad.
    up(a, b, d);
    up(a, d, c);
  }
}

// Fits level meshes, as every normal is straight up. Texture coordinates come from the vertex's x
// and z, one unit per 10 m, so a texture keeps its scale round the bends.
std::shared_ptr<engine::Mesh> flatMesh(const char* name, std::vector<Vector3> vertices, std::vector<int> triangles) {
  auto mesh = engine::Mesh::create(name);
  std::vector<Vector3> normals(vertices.size(), Vector3::up());
  std::vector<engine::Vector2> uv;
  uv.reserve(vertices.size());
  for (const Vector3& v : vertices) uv.push_back({v.x * 0.1f, v.z * 0.1f});
  mesh->setVertices(std::move(vertices));
  mesh->setNormals(std::move(normals));
  mesh->setUV(std::move(uv));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateBounds();
  return mesh;
}

void buildLoop(const std::shared_ptr<Material>& asphalt, const std::shared_ptr<Material>& lines) {
  std::vector<Vector3> centre = loopCentreLine();
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  stripMesh(centre, kLoopWidth, vertices, triangles);
  GameObject* loop = GameObject::create("Asphalt Loop");
  loop->setTag("Road");
  // The vectors are passed on as copies to flatMesh below, so the drawn surface has the very
  // triangles that the wheels roll on.
  loop->addComponent<engine::MeshCollider>()->setMesh(vertices, triangles);
  drawn(loop, flatMesh("Asphalt Loop", vertices, triangles), asphalt);

  // Edge lines, drawn only.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Vector3> edge;
    const int n = static_cast<int>(centre.size());
    for (int i = 0; i < n; ++i) {
      Vector3 ahead = centre[static_cast<std::size_t>((i + 1) % n)] - centre[static_cast<std::size_t>((i + n - 1) % n)];
      Vector3 out = Vector3::cross(Vector3::up(), ahead).normalized();
      // The line's middle runs 6.5 m from the centre line, half a metre in from the asphalt's
      // edge. The 5 mm lift keeps it from flickering against the asphalt at the same height.
      edge.push_back(centre[static_cast<std::size_t>(i)] + out * (side * (kLoopWidth * 0.5f - 0.5f)) +
                     Vector3(0, 0.005f, 0));
    }
    std::vector<Vector3> lv;
    std::vector<int> lt;
    stripMesh(edge, 0.25f, lv, lt);
    GameObject* line = GameObject::create(side < 0 ? "Loop Line Inner" : "Loop Line Outer");
    // The loop object stays at the origin, so the line's points, which are in world coordinates,
    // remain right under it.
    line->transform().setParent(&loop->transform(), false);
    drawn(line, flatMesh("Loop Line", std::move(lv), std::move(lt)), lines);
  }
}

}  // namespace

// 60 m in from the straight's south end, at z -1140, and 3 cm above the asphalt so that nothing
// starts inside it.
Vector3 provingGroundStart() { return {kStraightX, 0.05f, -kStraightHalfLength + 60.0f}; }
float provingGroundStraightX() { return kStraightX; }
float provingGroundStraightEnd() { return kStraightHalfLength; }

// The scene argument is not used; the settings written first are those current at the time of the
// call.
void buildProvingGround(engine::Scene&) {
  engine::RenderSettings& rs = engine::RenderSettings::current();
  auto sky = Material::create("Proving Ground Sky");
  sky->setColor("_SkyColor", Color(0.3f, 0.5f, 0.85f));
  sky->setColor("_HorizonColor", Color(0.8f, 0.85f, 0.9f));
  sky->setColor("_GroundColor", Color(0.42f, 0.4f, 0.36f));
  sky->setFloat("_SunSize", 0.04f);
  rs.skybox = sky;
  rs.ambientLight = Color(0.34f, 0.36f, 0.42f);

  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles({48, -35, 0});
  auto* sunLight = sun->addComponent<engine::Light>();
  sunLight->type = engine::LightType::Directional;
  sunLight->color = Color(1.0f, 0.96f, 0.88f);
  sunLight->intensity = 0.95f;
  sunLight->shadows = engine::LightShadows::Soft;

  // Off-road ground: a slab whose top is y = 0.
  GameObject* ground = GameObject::create("Ground");
  ground->setTag("Ground");
  auto* groundBox = ground->addComponent<engine::BoxCollider>();
  groundBox->setCenter({0, -0.5f, 0});
  groundBox->setSize({kGroundHalfWidth * 2.0f, 1.0f, kGroundHalfLength * 2.0f});
  drawn(ground, engine::Primitives::plane(kGroundHalfWidth * 2.0f, kGroundHalfLength * 2.0f, 16),
        material("Grass", Color(0.33f, 0.47f, 0.24f)));

  auto asphalt = material("Asphalt", Color(0.2f, 0.2f, 0.22f));
  auto lines = material("Road Lines", Color(0.92f, 0.92f, 0.88f));

  // The box is 0.2 m thick and centred 0.1 m below the road's top, so its surface lies at exactly
  // 0.02, level with the loop. The rest is sunk into the ground.
  GameObject* straight = solidBox("Asphalt Straight", {kStraightX, kRoadTop - 0.1f, 0},
                                  {kStraightWidth, 0.2f, kStraightHalfLength * 2.0f}, asphalt);
  straight->setTag("Road");
  buildLoop(asphalt, lines);
  addProvingGroundSkidmarks();
  addProvingGroundProps();

  auto concrete = material("Concrete", Color(0.62f, 0.6f, 0.56f));
  const float wx = kGroundHalfWidth, wz = kGroundHalfLength;
  // These run 1 m past the ground on each side, to x -451 and 451, and so cover the ends of the
  // east and west walls, whose outer faces are at 450.5.
  solidBox("Wall North", {0, kWallHeight * 0.5f, wz}, {wx * 2.0f + 2.0f, kWallHeight, 1.0f}, concrete);
  solidBox("Wall South", {0, kWallHeight * 0.5f, -wz}, {wx * 2.0f + 2.0f, kWallHeight, 1.0f}, concrete);
  solidBox("Wall East", {wx, kWallHeight * 0.5f, 0}, {1.0f, kWallHeight, wz * 2.0f}, concrete);
  solidBox("Wall West", {-wx, kWallHeight * 0.5f, 0}, {1.0f, kWallHeight, wz * 2.0f}, concrete);

  // The view: a chase rig that follows the player's car; the shake sits
  // between the rig and the camera so its roll adds to the rig's motion.
  Vector3 start = provingGroundStart();
  GameObject* rig = GameObject::create("Camera Rig");
  rig->transform().setPosition(start + Vector3(0, 4.5f, -11.0f));
  rig->transform().lookAt(start + Vector3(0, 1.0f, 12.0f));
  rig->addComponent<game::SmoothFollow2>();
  GameObject* shakeObject = GameObject::create("Camera Shake");
  shakeObject->transform().setParent(&rig->transform(), false);
  auto* shake = shakeObject->addComponent<game::Shake_Utility>();
  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setParent(&shakeObject->transform(), false);
  auto* camera = cameraObject->addComponent<engine::Camera>();
  camera->fieldOfView = 55.0f;
  // The ground's diagonal is about 2,750 m, so the far wall stays in view from any corner.
  camera->farClipPlane = 3000.0f;
  // The player hears from the camera, not from the middle of the world.
  cameraObject->addComponent<engine::AudioListener>();

  int carIndex = engine::SavedPrefs::getInt(game::PrefKeys::kCarID, firstPlayableCar());
  // A saved index may not fit the present list: with five cars, a saved 9 becomes 4. The outer max
  // keeps the upper bound from being -1 for an empty list. std::clamp requires the lower bound not
  // to exceed the upper, so the list has to reach firstPlayableCar().
  carIndex = std::clamp(carIndex, firstPlayableCar(), std::max(0, static_cast<int>(carList().size()) - 1));
  CarBuildOptions options;
  options.position = start;
  // When no car comes back, the scene is still finished, without controls or nitro.
  if (GameObject* car = buildCar(carIndex, options)) {
    // The audio component is optional; where there is one, it gets the same shake object that
    // carries the camera.
    if (auto* audio = car->getComponent<Tervane::EasyCarAudio>()) audio->shakeUtility = shake;
    addProvingGroundControls(car);
    addProvingGroundNitro(car);
  }
  addProvingGroundGauge();
  addProvingGroundSettings();

  const auto& args = engine::Application::commandLineArgs();
  // The flag has to match a whole argument. Without it no driver object is created.
  if (std::find(args.begin(), args.end(), std::string(kDriveTestFlag)) != args.end()) {
    GameObject* driver = GameObject::create("Drive Test");
    driver->addComponent<ProvingGroundDriveTest>()->shake = shake;
  }
}

}  // namespace content
