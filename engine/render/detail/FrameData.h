#pragma once
// Inside the render library: what one frame draws, built from the scene once
// and handed to a backend (the GL one, or the silent one that only counts).
// The render module keeps one frame and refills it, so its lists keep their
// storage from frame to frame.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Sky.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class Texture2D;
class MotionBlur;
class DepthOfField;

namespace render_detail {

inline constexpr int kMaxPixelLights = 8;

struct PixelLight {
  Vector3 position;
  float range = 10;
  Color color;  // times intensity
  bool spot = false;
  Vector3 direction;  // spot axis (travel)
  float cosHalfAngle = 0;
};

struct DrawItem {
  Renderer* renderer = nullptr;
  Mesh* mesh = nullptr;
  Material* material = nullptr;
  Matrix4x4 model;
  float distance = 0;  // from the camera, for sorting
  int subMesh = 0;
  bool receiveShadows = true;
  std::uint8_t lightCount = 0;
  std::array<std::uint16_t, kMaxPixelLights> lights{};  // indices into Frame::lights
  std::uint32_t order = 0;  // place in the gathered list, to keep equals in order
};

struct ParticleItem {
  ParticleSystem* system = nullptr;
  Material* material = nullptr;  // null: the default glow
  int count = 0;
};

struct FlareItem {
  Vector3 position;
  float size = 1;
  Color color;  // times intensity
};

struct ShadowPass {
  bool on = false;
  bool soft = false;
  float strength = 1;
  int resolution = 1024;
  Matrix4x4 lightViewProj;
  std::vector<DrawItem> casters;
};

struct PostPass {
  const DepthOfField* depthOfField = nullptr;
  const MotionBlur* motionBlur = nullptr;
  Matrix4x4 previousViewProj;
  bool hasPrevious = false;
};

struct CameraFrame {
  Camera* camera = nullptr;
  Matrix4x4 view, proj, viewProj;
  Vector3 position;
  float nearPlane = 0.3f, farPlane = 1000.0f;
  bool clearColor = true, clearDepth = true;
  Color background;
  bool drawSky = false;
  SkyColors sky;
  // The sun: direction of travel, colour times intensity.
  bool hasSun = false;
  Vector3 sunTravel;
  Color sunColor;
  Color ambient;
  int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
  Color fogColor;
  float fogDensity = 0, fogStart = 0, fogEnd = 0;
  ShadowPass shadow;
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;  // back to front
  std::vector<ParticleItem> particles;
  std::vector<FlareItem> flares;
  PostPass post;
};

struct Frame {
  int width = 0, height = 0;  // pixels
  int samples = 0;
  int textureLimit = 0;
  int anisotropy = 1;  // 1 off; 0 uses each texture's own level
  bool forceAnisotropy = false;
  std::vector<PixelLight> lights;  // the local lights, named by index by the draw items
  std::vector<CameraFrame> cameras;
};

}  // namespace render_detail
}  // namespace engine
