// What a frame draws, read from the silent backend of headless runs.

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Gives each test a fresh engine with a headless 320 by 180 renderer. No screenshot file is named
// and the renderer has no GPU, so the tests read the figures it counts for a frame instead of
// pixels. Helpers add objects to the engine's scene.
class RenderFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shadow counts depend on the quality level, so it is fixed here; a test may lower it later.
    QualitySettings::setQualityLevel(3, true);
    RenderOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    render = installRender(eng, o);
    ASSERT_NE(render, nullptr);
    ASSERT_FALSE(render->hasGpu());
  }

  GameObject* cube(const char* name, const Vector3& at) {
    GameObject* g = GameObject::create(name);
    g->transform().setPosition(at);
    // All cubes share one mesh and one material, so the tests vary just their place, layer and
    // switches.
    g->addComponent<MeshFilter>()->setSharedMesh(mesh);
    g->addComponent<MeshRenderer>()->setSharedMaterial(paint);
    return g;
  }

  GameObject* camera(const char* tag) {
    GameObject* g = GameObject::create("Camera");
    g->setTag(tag);
    g->addComponent<Camera>();
    return g;
  }

  // Declared first, so it is built before the members below and destroyed after them.
  Engine eng;
  RenderModule* render = nullptr;
  std::shared_ptr<Mesh> mesh = Primitives::box({1, 1, 1});
  std::shared_ptr<Material> paint = Material::create("Paint");
};

}  // namespace

// One frame with a cube in view, one behind the camera and one disabled, plus a flare and a
// particle system, so that each figure has a single expected source.
TEST_F(RenderFrameTest, CountsWhatWouldBeDrawn) {
  camera("MainCamera");
  GameObject* sun = GameObject::create("Sun");
  sun->transform().setEulerAngles({50, 0, 0});
  auto* light = sun->addComponent<Light>();
  light->type = LightType::Directional;
  light->shadows = LightShadows::Hard;
  GameObject* front = cube("Front", {0, 0, 5});
  GameObject* behind = cube("Behind", {0, 0, -5});
  GameObject* off = cube("Off", {1, 0, 5});
  off->getComponent<MeshRenderer>()->setEnabled(false);
  GameObject* lamp = GameObject::create("Lamp");
  lamp->transform().setPosition({0, 1, 4});
  lamp->addComponent<LensFlare>();
  auto* ps = GameObject::create("Sparks")->addComponent<ParticleSystem>();
  // Without this, the step below could add particles to the five emitted by hand.
  ps->emission().enabled = false;
  ps->emit(5);

  eng.step();
  const FrameStats& s = render->lastFrame();
  EXPECT_EQ(s.cameras, 1);
  EXPECT_EQ(s.visibleRenderers, 1);
  EXPECT_TRUE(front->getComponent<MeshRenderer>()->isVisible());
  EXPECT_FALSE(behind->getComponent<MeshRenderer>()->isVisible()) << "outside the view";
  EXPECT_FALSE(off->getComponent<MeshRenderer>()->isVisible());
  EXPECT_EQ(s.shadowCasters, 2) << "the cube behind the camera still casts into the view";
  EXPECT_EQ(s.particleSystems, 1);
  EXPECT_EQ(s.particles, 5);
  EXPECT_EQ(s.flares, 1);
  // One visible box of 12 triangles; the shadow pass is not counted here.
  EXPECT_EQ(s.triangles, 12);
  // Two shadow casters, one visible cube, one particle system and one draw for the flares.
  EXPECT_EQ(s.drawCalls, 2 + 1 + 1 + 1);

  QualitySettings::setQualityLevel(0, true);
  lamp->getComponent<LensFlare>()->intensity = 0;
  eng.step();
  EXPECT_EQ(render->lastFrame().shadowCasters, 0) << "the lowest level draws no shadows";
  EXPECT_EQ(render->lastFrame().flares, 0) << "a flare at intensity 0 is not drawn";
}

// The three lamps are all in view and nothing else is drawn, so the single draw call must hold
// every flare.
TEST_F(RenderFrameTest, AllTheFlaresOfAViewAreOneDraw) {
  camera("MainCamera");
  for (float x : {-2.0f, 0.0f, 2.0f}) {
    GameObject* lamp = GameObject::create("Lamp");
    lamp->transform().setPosition({x, 1, 6});
    lamp->addComponent<LensFlare>();
  }
  eng.step();
  EXPECT_EQ(render->lastFrame().flares, 3);
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
}

TEST_F(RenderFrameTest, SkyPostPassesAndLayers) {
  GameObject* cam = camera("MainCamera");
  RenderSettings::current().skybox = Material::create("Sky");
  GameObject* hidden = cube("Hidden", {0, 0, 5});
  hidden->setLayer(8);
  // Clears bit 8, the layer of the cube, and keeps the other layers visible. The cube is in front
  // of the camera, so the mask alone hides it.
  cam->getComponent<Camera>()->cullingMask = ~(1 << 8);
  auto* volume = GameObject::create("Post")->addComponent<PostProcessVolume>();
  volume->profile->add<DepthOfField>();
  volume->profile->add<MotionBlur>();
  eng.step();
  // Sky, depth of field; motion blur needs a previous frame.
  EXPECT_EQ(render->lastFrame().drawCalls, 2);
  EXPECT_EQ(render->lastFrame().visibleRenderers, 0);
  // The second frame has a predecessor, so motion blur joins the sky and depth of field: three
  // draws. With both effects inactive the sky alone remains.
  eng.step();
  EXPECT_EQ(render->lastFrame().drawCalls, 3);
  volume->profile->tryGet<MotionBlur>()->active = false;
  volume->profile->tryGet<DepthOfField>()->active = false;
  eng.step();
  EXPECT_EQ(render->lastFrame().drawCalls, 1);
}

// Of several tagged cameras the first created wins. Disabling the component or deactivating its
// object passes the role on, and with none left the result is null.
TEST_F(RenderFrameTest, MainCameraIsTheEnabledOneTagged) {
  GameObject* other = camera("Untagged");
  GameObject* first = camera("MainCamera");
  GameObject* second = camera("MainCamera");
  EXPECT_EQ(Camera::main(), first->getComponent<Camera>());
  first->getComponent<Camera>()->setEnabled(false);
  EXPECT_EQ(Camera::main(), second->getComponent<Camera>());
  second->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other->getComponent<Camera>()->depth = -1;
  eng.step();
  // The untagged camera still renders: the tag decides who is main, not who draws.
  EXPECT_EQ(render->lastFrame().cameras, 1);
}

// The camera looks along +z at a point 10 units ahead, which lands in the middle of the 320 by 180
// view, at (160, 90), with the distance as z. The second half goes from screen to world and back,
// so an error in one direction alone shows.
TEST_F(RenderFrameTest, CameraProjectsToScreenPixels) {
  GameObject* cam = camera("MainCamera");
  cam->transform().setPosition({0, 1, 0});
  Camera* c = cam->getComponent<Camera>();
  Vector3 p = c->worldToScreenPoint({0, 1, 10});
  EXPECT_NEAR(p.x, 160, 1e-3);
  EXPECT_NEAR(p.y, 90, 1e-3);
  EXPECT_NEAR(p.z, 10, 1e-4);
  Vector3 back = c->screenToWorldPoint({40, 150, 7});
  Vector3 again = c->worldToScreenPoint(back);
  EXPECT_NEAR(again.x, 40, 1e-2);
  EXPECT_NEAR(again.y, 150, 1e-2);
}

// The fog flag belongs to the scene's settings, so a scene that sets nothing must start from the
// defaults. Each load is followed by a step before the settings are read.
TEST_F(RenderFrameTest, SceneSettingsResetWithTheScene) {
  eng.scenes().registerScene("Foggy", [](Scene&) { RenderSettings::current().fog = true; });
  eng.scenes().registerScene("Plain", [](Scene&) {});
  eng.scenes().loadScene("Foggy");
  eng.step();
  EXPECT_TRUE(RenderSettings::current().fog);
  eng.scenes().loadScene("Plain");
  eng.step();
  EXPECT_FALSE(RenderSettings::current().fog);
}

TEST_F(RenderFrameTest, OverlayDrawsUiDrawData) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // tests write no settings file
  io.DisplaySize = ImVec2(320, 180);
  // TexID holds a bare pointer to this texture, so the shared pointer has to live until the last
  // overlay frame is drawn.
  auto atlas = uploadImGuiFontAtlas(*io.Fonts);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(static_cast<Texture2D*>(io.Fonts->TexID), atlas.get());
  render->setOverlay([] {
    ImGui::NewFrame();
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(20, 20), IM_COL32(255, 255, 255, 255));
    ImGui::Render();
    renderImGuiDrawData(ImGui::GetDrawData());
  });
  eng.step();
  EXPECT_GE(render->lastFrame().overlayDrawCalls, 1);
  // Removed before the context goes, as the overlay calls ImGui and would fail in any later frame.
  render->setOverlay(nullptr);
  ImGui::DestroyContext();
}

// The report is written under the "render" key of the object passed in, and its frame count
// matches the three frames run.
TEST_F(RenderFrameTest, ReportNamesTheBackendAndFigures) {
  camera("MainCamera");
  eng.runFrames(3);
  nlohmann::json r;
  render->report(r);
  EXPECT_EQ(r["render"]["backend"], "silent");
  EXPECT_EQ(r["render"]["frames"], 3);
  EXPECT_TRUE(r["render"]["frameTimeMs"].contains("p95"));
}
