// The proving ground's car leaves marks on the asphalt in a handbrake turn,
// and dents only its body. With an offscreen GL context the marks are also
// drawn, seen from above, into test-data/skidmarks-handbrake-turn.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "content/proving_ground/ProvingGround.h"
#include "content/proving_ground/ProvingGroundSkidmarks.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "game/racing/vehicle/CarDamage.h"
#include "game/racing/vehicle/EasyCarController.h"
#include "game/racing/vehicle/Skidmarks_Manager.h"
#include "game/racing/vehicle/SmoothFollow2.h"
#include "tests/support/ProvingGroundFixture.h"

namespace {

using engine::GameObject;

// Under AddressSanitizer the offscreen GL driver's memory shows up as leaked
// once the driver is unloaded at exit, so the picture is left out there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPicture = false;
#else
constexpr bool kPicture = true;
#endif

class ProvingGroundSkidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installInput(eng);
    engine::installAudio(eng, true);
  }

  void load() {
    testsupport::loadProvingGround(eng, 2);
    car = GameObject::findWithTag("Player");
    ASSERT_NE(car, nullptr);
    marks = GameObject::find(content::kSkidmarksName)->getComponent<game::Skidmarks_Manager>();
    ASSERT_NE(marks, nullptr);
  }

  // Full throttle down the straight, then full right lock on the handbrake.
  void handbrakeTurn() {
    engine::InputInjector::setAxis("Vertical", 1);
    eng.runSeconds(5);
    engine::InputInjector::setAxis("Horizontal", 1);
    engine::InputInjector::keyDown(engine::KeyCode::Space);
    eng.runSeconds(1.5f);
  }

  engine::Engine eng;
  GameObject* car = nullptr;
  game::Skidmarks_Manager* marks = nullptr;
};

TEST_F(ProvingGroundSkidTest, HandbrakeTurnMarksTheAsphalt) {
  engine::RenderModule* render = nullptr;
  std::string path;
  if (kPicture) {
    engine::QualitySettings::setQualityLevel(3, true);
    engine::RenderOptions o;
    o.headless = true;
    o.width = 960;
    o.height = 540;
    std::string error;
    // Asking for a screenshot that never comes opens the offscreen context;
    // the frame is captured by hand after the turn.
    o.screenshotPath = std::string(RACER_TEST_OUTPUT_DIR) + "/unused.png";
    o.screenshotFrame = 1 << 30;
    render = engine::installRender(eng, o, &error);
    if (render && render->hasGpu()) {
      std::filesystem::create_directories(RACER_TEST_OUTPUT_DIR);
      path = std::string(RACER_TEST_OUTPUT_DIR) + "/skidmarks-handbrake-turn.png";
    }
  }
  load();
  EXPECT_EQ(marks->numMarks, 0);
  handbrakeTurn();

  ASSERT_GT(marks->numMarks, 8);
  const float x = content::provingGroundStraightX();
  int onStraight = 0;
  for (int i = 0; i < marks->numMarks; ++i) {
    const auto& s = marks->skidmarks[static_cast<std::size_t>(i)];
    if (std::abs(s.pos.x - x) <= 8.5f) ++onStraight;
  }
  EXPECT_EQ(onStraight, marks->numMarks) << "marks only on the asphalt";
  EXPECT_GT(marks->mesh()->vertexCount(), 0);

  if (path.empty()) return;
  // Let the smoke clear, then look down on the marks from beside them.
  engine::InputInjector::setAxis("Vertical", 0);
  engine::InputInjector::setAxis("Horizontal", 0);
  eng.runSeconds(3.0f);
  engine::Vector3 centre;
  for (int i = 0; i < marks->numMarks; ++i) centre += marks->skidmarks[static_cast<std::size_t>(i)].pos;
  centre = centre / static_cast<float>(marks->numMarks);
  GameObject* rig = GameObject::find("Camera Rig");
  rig->getComponent<game::SmoothFollow2>()->setEnabled(false);
  rig->transform().setPosition(centre + engine::Vector3(-6, 7, -6));
  rig->transform().lookAt(centre);
  eng.step();

  render->requestCapture();
  eng.step();
  const engine::PixelImage withMarks = render->capturedFrame();
  ASSERT_FALSE(withMarks.empty());
  EXPECT_TRUE(engine::writePng(path, withMarks));
  marks->getComponent<engine::MeshRenderer>()->setEnabled(false);
  render->requestCapture();
  eng.step();
  const engine::PixelImage without = render->capturedFrame();
  ASSERT_EQ(without.rgba.size(), withMarks.rgba.size());
  int darker = 0;
  for (int y = 0; y < withMarks.height; ++y) {
    for (int x = 0; x < withMarks.width; ++x) {
      if (withMarks.pixel(x, y).r + 0.05f < without.pixel(x, y).r) ++darker;
    }
  }
  EXPECT_GT(darker, withMarks.width * withMarks.height / 100) << "the marks darken the asphalt";
}

TEST_F(ProvingGroundSkidTest, CarsDentTheirBodyOnlyAndRepair) {
  load();
  auto* damage = car->getComponent<game::CarDamage>();
  ASSERT_NE(damage, nullptr);
  ASSERT_EQ(damage->meshfilters.size(), 1u);
  // The body the player sees: the detailed visual that replaced the simple one.
  EXPECT_EQ(&damage->meshfilters[0]->gameObject(), car->getComponent<Tervane::EasyCarController>()->body.get());
  EXPECT_TRUE(damage->meshfilters[0]->gameObject().name().ends_with("_Visual"));

  // Into a block across the straight, then the repair key.
  GameObject* block = GameObject::create("Block");
  block->transform().setPosition(car->transform().position() + engine::Vector3(0, 1, 15));
  block->addComponent<engine::BoxCollider>()->setSize({6, 2, 1});
  engine::MeshFilter* bodyFilter = damage->meshfilters[0].get();
  const std::vector<engine::Vector3> before = bodyFilter->mesh()->vertices();
  engine::InputInjector::setAxis("Vertical", 1);
  eng.runSeconds(4);
  const std::vector<engine::Vector3>& after = bodyFilter->mesh()->vertices();
  float deepest = 0;
  for (std::size_t i = 0; i < before.size(); ++i) deepest = std::max(deepest, (after[i] - before[i]).magnitude());
  EXPECT_GT(deepest, 0.01f);
  EXPECT_LE(deepest, 1.0f + 1e-4f);

  engine::InputInjector::tapKey(engine::KeyCode::R);
  eng.step();
  EXPECT_EQ(bodyFilter->mesh()->vertices(), before);
}

}  // namespace
