#include "content/tracks/detail/Decorations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/tracks/TrackData.h"
#include "content/tracks/TrackLayout.h"
#include "content/tracks/TrackTerrain.h"
#include "content/tracks/detail/Barriers.h"
#include "content/tracks/detail/MeshBuilder.h"
#include "content/tracks/detail/MeshObject.h"
#include "content/tracks/detail/ScreenAnchor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/racing/race/Rotator.h"
#include "game/racing/race/Timer.h"
#include "game/racing/race/UV_Panner.h"

namespace content::detail {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Where along the lap the signs and the billboard stand: on the straight
// ahead of the grid.
constexpr float kSignsAt = 70.0f;
constexpr float kBillboardAt = 35.0f;
constexpr float kClockAt = 12.0f;

GameObject* child(const std::string& name, GameObject* parent) {
  GameObject* g = GameObject::create(name);
  g->transform().setParent(&parent->transform(), false);
  return g;
}

// A point beside the road at s, side -1 left or 1 right, `out` metres past
// the barrier line, on the ground; facing the road.
struct Roadside {
  Vector3 position;
  engine::Quaternion facingRoad;
};
Roadside roadside(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain, float s, float side,
                  float out) {
  const TrackSample at = layout.at(std::fmod(s, layout.length()));
  const Vector3 across = Vector3(at.right.x, 0, at.right.z).normalized();
  Vector3 p = at.position + across * (side * (barrierOffset(data) + out));
  p.y = terrain.height(p.x, p.z);
  return {p, engine::Quaternion::lookRotation(across * -side)};
}

// Chevrons pointing along u, in the track's accent on a dark ground; the
// texture repeats, so a scroll along u runs them along the board.
std::shared_ptr<engine::Texture2D> chevronTexture(const Color& accent) {
  constexpr int kSize = 64;
  auto t = engine::Texture2D::procedural(kSize, kSize, [accent](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
    const float band = std::fmod(u + std::fabs(v - 0.5f) + 1.0f, 0.5f);
    const bool edge = v < 0.08f || v > 0.92f;
    if (edge) return Color(0.95f, 0.95f, 0.93f, 1);
    return band < 0.22f ? accent : Color(0.07f, 0.08f, 0.1f, 1);
  });
  t->setName("Billboard Chevrons");
  return t;
}

void turningSign(const char* name, GameObject* root, const Roadside& at, const Color& accent, const Color& frame,
                 const TrackMaterials& materials, float speed) {
  GameObject* sign = child(name, root);
  sign->transform().setPositionAndRotation(at.position, at.facingRoad);
  MeshBuilder pole;
  pole.box({}, {0, 2.5f, 0}, {0.35f, 5.0f, 0.35f}, frame);
  meshObject("Pole", sign, pole, materials.solid, true);
  auto* solid = sign->addComponent<engine::BoxCollider>();
  solid->setSize({0.4f, 5.0f, 0.4f});
  solid->setCenter({0, 2.5f, 0});

  // The board turns about its own upright axis, so both faces show in turn.
  GameObject* board = child("Board", sign);
  board->transform().setLocalPosition({0, 6.2f, 0});
  MeshBuilder faces;
  const Color white{0.95f, 0.95f, 0.93f, 1};
  faces.box({}, {0, 0, 0}, {3.2f, 2.2f, 0.25f}, frame);
  for (float z : {-0.14f, 0.14f}) {
    faces.box({}, {0, 0, z}, {2.8f, 1.8f, 0.05f}, accent);
    faces.box({}, {0, 0, z * 1.1f}, {2.8f, 0.3f, 0.05f}, white);
  }
  meshObject("Board Faces", board, faces, materials.solid, true);
  auto* turn = board->addComponent<game::Rotator>();
  turn->dir = {0, 1, 0};
  turn->speed = speed;
}

void billboard(GameObject* root, const Roadside& at, const Color& accent, const Color& frame,
               const TrackMaterials& materials) {
  GameObject* g = child("Billboard", root);
  g->transform().setPositionAndRotation(at.position, at.facingRoad);
  constexpr float kWidth = 14.0f, kHeight = 3.5f, kBottom = 2.5f;
  MeshBuilder frameMesh;
  for (float x : {-kWidth * 0.4f, kWidth * 0.4f})
    frameMesh.box({}, {x, kBottom * 0.5f, -0.3f}, {0.4f, kBottom, 0.4f}, frame);
  frameMesh.box({}, {0, kBottom + kHeight * 0.5f, -0.2f}, {kWidth + 0.6f, kHeight + 0.6f, 0.3f}, frame);
  meshObject("Billboard Frame", g, frameMesh, materials.solid, true);
  auto* solid = g->addComponent<engine::BoxCollider>();
  solid->setSize({kWidth, kBottom + kHeight, 0.6f});
  solid->setCenter({0, (kBottom + kHeight) * 0.5f, -0.2f});

  // The screen, just in front of the frame on the road's side (+z), with
  // four repeats of the chevrons across; corners clockwise seen from the road.
  MeshBuilder screen;
  const float w = kWidth * 0.5f, y0 = kBottom, y1 = kBottom + kHeight;
  const Vector3 corners[4] = {{w, y0, -0.02f}, {w, y1, -0.02f}, {-w, y1, -0.02f}, {-w, y0, -0.02f}};
  const Color white[4] = {Color::white(), Color::white(), Color::white(), Color::white()};
  const engine::Vector2 uvs[4] = {{0, 0}, {0, 1}, {4, 1}, {4, 0}};
  screen.shadedQuad(corners, white, {0, 0, 1}, uvs);
  auto material = engine::Material::create("Billboard Screen");
  material->vertexColors = true;
  material->shading = engine::MaterialShading::Unlit;
  material->setMainTexture(chevronTexture(accent));
  GameObject* face = meshObject("Billboard Screen", g, screen, material, false);
  auto* pan = face->addComponent<game::UV_Panner>();
  pan->horizontalScrollSpeed = 0.5f;
  pan->verticalScrollSpeed = 0.0f;
}

// A dark board on two posts beside the road, its face toward the cars that
// come up the straight, and the clock that shows on it.
void clockBoard(const TrackLayout& layout, GameObject* root, const Roadside& at, const Color& frame,
                const TrackMaterials& materials, float s) {
  const TrackSample here = layout.at(s);
  const Vector3 back = -Vector3(here.forward.x, 0, here.forward.z).normalized();
  constexpr float kBoardHeight = 4.2f;
  GameObject* g = child("Clock Board", root);
  g->transform().setPositionAndRotation(at.position, engine::Quaternion::lookRotation(back));
  MeshBuilder board;
  for (float x : {-3.4f, 3.4f}) board.box({}, {x, kBoardHeight * 0.5f, 0}, {0.4f, kBoardHeight, 0.4f}, frame);
  board.box({}, {0, kBoardHeight, 0}, {9.0f, 2.6f, 0.5f}, frame);
  board.box({}, {0, kBoardHeight, 0.05f}, {8.6f, 2.2f, 0.5f}, {0.03f, 0.04f, 0.05f, 1});
  meshObject("Clock Board Mesh", g, board, materials.solid, true);
  auto* solid = g->addComponent<engine::BoxCollider>();
  solid->setSize({9.0f, kBoardHeight + 1.3f, 0.5f});
  solid->setCenter({0, (kBoardHeight + 1.3f) * 0.5f, 0});

  // The numbers are a label on a canvas of their own under the HUD, kept over
  // the board's face.
  GameObject* canvas = engine::createUiObject("Track Clock", nullptr);
  canvas->addComponent<engine::Canvas>()->setSortingOrder(5);
  GameObject* labelObject = engine::createUiObject("Track Clock Text", canvas);
  auto& rect = *labelObject->getComponent<engine::RectTransform>();
  rect.setAnchors({0, 0}, {0, 0});
  rect.setSizeDelta({900, 200});
  auto* text = labelObject->addComponent<engine::Text>();
  text->setColor({1.0f, 0.78f, 0.25f, 1});
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  text->setBold(true);
  auto* anchor = labelObject->addComponent<ScreenAnchor>();
  anchor->label = text;
  anchor->point = at.position + Vector3(0, kBoardHeight - 0.15f, 0) + back * 0.35f;
  anchor->textHeight = 1.1f;
  g->addComponent<game::Timer>()->timerLabel = text;
}

}  // namespace

GameObject* buildDecorations(const TrackData& data, const TrackLayout& layout, const TrackTerrain& terrain,
                             const TrackMaterials& materials) {
  if (layout.length() <= 0) return nullptr;
  GameObject* root = GameObject::create(kDecorationsName);
  const Color accent = colorOf(data.palette.accent, {0.85f, 0.12f, 0.1f});
  const Color frame = colorOf(data.palette.barrier, {0.75f, 0.76f, 0.78f});
  turningSign("Turning Sign Left", root, roadside(data, layout, terrain, kSignsAt, -1, 3.0f), accent, frame, materials,
              60.0f);
  turningSign("Turning Sign Right", root, roadside(data, layout, terrain, kSignsAt, 1, 3.0f), accent, frame, materials,
              -60.0f);
  billboard(root, roadside(data, layout, terrain, kBillboardAt, 1, 6.0f), accent, frame, materials);
  clockBoard(layout, root, roadside(data, layout, terrain, kClockAt, -1, 2.5f), frame, materials, kClockAt);
  return root;
}

}  // namespace content::detail
