#pragma once
// The intro fly-by of a track: a few camera shots in turn, each drifting
// along one of its own axes, with a banner naming the track and the driver
// and a skip button that shows after a while. When the last shot ends, or
// the player skips, the race manager takes over: the shot cameras go off,
// the race camera comes on and the intro removes itself.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

enum class Move_Direction { Forward = 0, Up = 1, Side = 2 };

// One intro shot.
struct Cutscene_Camera {
  engine::Ref<engine::GameObject> camera;  // carries a camera
  Move_Direction direction = Move_Direction::Forward;
  float duration = 0;      // s
  float fieldOfView = 45;  // degrees
  float speed = 1;         // drift, m/s
};

class Start_Cutscene : public engine::Component {
 public:
  engine::Ref<engine::GameObject> banner;      // track and driver names
  engine::Ref<engine::GameObject> skipButton;  // bound to Skip_Cutscene
  engine::Ref<engine::Text> trackName;
  engine::Ref<engine::Text> detailInfo;
  float skipDelay = 7;  // s before the skip button shows
  std::vector<Cutscene_Camera> cutsceneCamera;  // in playing order
  int currentCamera = 0;
  // The race's camera, switched off during the intro; recorded at the end
  // of the intro's first frame.
  engine::Ref<engine::Camera> mainCamera;

  // The hand-over, called by the race's start: shot cameras off, the race
  // camera on, the intro gone at the end of the frame.
  void Start_Race();
  // Button: the race takes over at once.
  void Skip_Cutscene();

  void start() override;
  void update() override;

 private:
  engine::Sequence intro();
  engine::Sequence shots();
  void camerasOff();
  void hideBannerAndSkip();

  bool handedOver_ = false;
};

}  // namespace game
