#include "content/race/RaceIntro.h"

#include <algorithm>
#include <string>

#include "content/widgets/Styled.h"
#include "content/widgets/Theme.h"
#include "content/widgets/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/racing/vehicle/CameraRotator.h"
#include "game/racing/vehicle/Track_Camera_Manager.h"
#include "game/racing/race/Start_Cutscene.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Move_Direction;
using namespace widgets;

// A shot from the grid's front: where the camera stands and looks, in metres
// ahead, to the right and up, how it drifts, how long and how wide.
struct Shot {
  Vector3 at, lookAt;
  Move_Direction direction;
  float speed, duration, fieldOfView;
  float orbit = 0;  // degrees per second about the grid's front instead of a drift
};

// In playing order: the front row low down, the gantry from ahead and
// aside, the whole field from high behind, and a wide view over the start.
constexpr Shot kShots[kMaxIntroShots] = {
    {{8, -2, 1.3f}, {-20, 0, 0.8f}, Move_Direction::Up, 0.5f, 3.5f, 40},
    {{26, 8, 7}, {-6, 0, 1}, Move_Direction::Side, 1.5f, 3.5f, 45},
    {{-40, 5, 14}, {15, 0, 0}, Move_Direction::Forward, 4.0f, 3.5f, 50},
    {{50, -30, 22}, {0, 0, 0}, Move_Direction::Side, 0.0f, 3.5f, 55, 8.0f},
};

}  // namespace

bool addIntro(GameObject* grid, GameObject* canvas, int shots) {
  shots = std::clamp(shots, 0, kMaxIntroShots);
  if (shots == 0 || !grid || grid->transform().children().empty()) return false;
  const engine::Transform& front = *grid->transform().children().front();
  auto world = [&](const Vector3& v) {
    return front.position() + front.forward() * v.x + front.right() * v.y + Vector3::up() * v.z;
  };

  GameObject* root = GameObject::create(kIntroName);
  auto* intro = root->addComponent<game::Start_Cutscene>();
  // The shots' points, listed for the scene editor.
  auto* cameraList = root->addComponent<game::Track_Camera_Manager>();
  for (int i = 0; i < shots; ++i) {
    const Shot& s = kShots[i];
    GameObject* g = GameObject::create("Intro Shot " + std::to_string(i));
    g->transform().setPosition(world(s.at));
    g->transform().lookAt(world(s.lookAt));
    auto* camera = g->addComponent<engine::Camera>();
    camera->farClipPlane = 2500.0f;
    g->addComponent<engine::CameraRenderData>();
    intro->cutsceneCamera.push_back({g, s.direction, s.duration, s.fieldOfView, s.speed});
    if (s.orbit != 0) {
      auto* rotator = g->addComponent<game::CameraRotator>();
      rotator->target = &front.gameObject();
      rotator->speed = s.orbit;
    }
    cameraList->cameraList.push_back(g);
  }

  // The banner, low on the left, and SKIP on the right.
  Card banner = card(kIntroBannerName, canvas, {0, 0}, {330, 112}, {580, 140}, theme::kPanel);
  image(uiObject("Accent", banner.root, {0, 0.5f}, {10, 0}, {8, 104}), theme::kAccent, roundedTexture(0.5f));
  intro->trackName = label(uiObject("Track Name", banner.root, {0, 1}, {300, -46}, {520, 60}), "",
                           {.size = theme::kHeadingSize, .colour = theme::kText,
                            .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  intro->detailInfo = label(uiObject("Driver", banner.root, {0, 0}, {300, 34}, {520, 40}), "",
                            {.size = theme::kBodySize, .colour = theme::kTextDim,
                             .align = engine::TextAnchor::MiddleLeft, .wrap = false});
  banner.root->setActive(false);
  intro->banner = banner.root;
  engine::Button* skip =
      styledButton(kSkipIntroName, canvas, {1, 0}, {-150, 112}, {220, 76}, ButtonKind::Secondary, "SKIP");
  engine::Ref<game::Start_Cutscene> ref = intro;
  skip->onClick.addListener([ref] {
    if (ref) ref->Skip_Cutscene();
  });
  intro->skipButton = &skip->gameObject();
  return true;
}

}  // namespace content
