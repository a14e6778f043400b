#pragma once
// A view into the scene. Enabled cameras draw every frame in order of depth
// (lower first), each over what the ones before drew. The view looks along
// the object's +Z with +Y up.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  ~Camera() override;

  // The first enabled camera whose object is tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  float fieldOfView = 60.0f;     // vertical, degrees
  float nearClipPlane = 0.3f;    // metres
  float farClipPlane = 1000.0f;  // metres
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  float depth = 0;
  int cullingMask = -1;  // layers drawn (bit per layer)

  // Width over height of what the camera draws into (the screen).
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  // Pixels from the bottom-left corner; z is the distance in front of the
  // camera in metres (negative behind it).
  Vector3 worldToScreenPoint(const Vector3& world) const;
  // The inverse, for a point z metres in front of the camera.
  Vector3 screenToWorldPoint(const Vector3& screen) const;
  // (0, 0) bottom-left to (1, 1) top-right.
  Vector3 worldToViewportPoint(const Vector3& world) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  std::unique_ptr<Component> clone() const override;
};

enum class AntialiasingMode { None, Fast, Subpixel, Temporal };
enum class TemporalAAQuality { VeryLow, Low, Medium, High, VeryHigh };

// The render pipeline's extra data of a camera: its anti-aliasing choice.
// Optional; code that adjusts cameras skips a camera without it.
class CameraRenderData final : public Component {
 public:
  AntialiasingMode antialiasing = AntialiasingMode::None;
  TemporalAAQuality taaQuality = TemporalAAQuality::High;
  std::unique_ptr<Component> clone() const override;
};

}  // namespace engine
