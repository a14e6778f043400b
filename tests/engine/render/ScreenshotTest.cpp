// A real frame of the showcase scene through SDL's offscreen driver (GL by
// way of EGL, no display needed), written to PNG and read back.

#include <gtest/gtest.h>
#include <SDL.h>
#include <imgui.h>
#include <stb_image.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "content/showcase/Showcase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky.h"

using namespace engine;

namespace {

// The game loads the GL driver once per run; so does this program. Each test
// opens and closes its window, and without this the driver would be unloaded
// and reloaded between tests, leaving its own allocations behind each time.
class KeepGlDriverLoaded : public ::testing::Environment {
 public:
  void SetUp() override {
    // Override priority lets the hint win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL counts these loads, so the one held here keeps the driver in memory when a test releases
    // its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
  }
};
// Set up during static initialisation, before the tests run. googletest takes ownership of the
// environment and deletes it.
const auto* const kKeepGl = ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// About 6 steps of 255 per channel, room for rounding in the shaders and in 8-bit storage.
constexpr float kTolerance = 0.025f;

struct Png {
  int w = 0, h = 0;
  // Four bytes per pixel, row after row from the top. In an image 320 wide, pixel (2, 1) starts at
  // byte (320 + 2) * 4 = 1288.
  std::vector<unsigned char> px;
  Color at(int x, int y) const {  // y = 0 is the top row
    const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return Color::rgb8(p[0], p[1], p[2], p[3]);
  }
};

Png readPng(const std::string& path) {
  Png png;
  int n = 0;
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count. If
  // loading fails px stays empty, so tests check the size before reading pixels.
  unsigned char* data = stbi_load(path.c_str(), &png.w, &png.h, &n, 4);
  if (data) {
    png.px.assign(data, data + static_cast<std::size_t>(png.w) * png.h * 4);
    stbi_image_free(data);
  }
  return png;
}

// Compares red, green and blue but not alpha. The trace adds the sample's name to a failure, since
// several samples share these checks.
void expectColor(const Color& got, const Color& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.r, want.r, kTolerance);
  EXPECT_NEAR(got.g, want.g, kTolerance);
  EXPECT_NEAR(got.b, want.b, kTolerance);
}

// Renders the showcase scene on a real GL context, with one engine and one PNG per test. The
// helpers work out from the scene's own camera, sun and paints what a pixel should be, so the
// tests need no stored reference image.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QualitySettings::setQualityLevel(3, true);
    std::filesystem::create_directories(RACER_TEST_OUTPUT_DIR);
    path = std::string(RACER_TEST_OUTPUT_DIR) + "/showcase-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    // A PNG left by an earlier run must not pass for this run's result.
    std::filesystem::remove(path);
    RenderOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    o.screenshotPath = path;
    // Tests that read the PNG have to run at least three frames first.
    o.screenshotFrame = 3;
    std::string error;
    render = installRender(eng, o, &error);
    // Without a context the test is skipped, not failed. The skip leaves SetUp at once, so the
    // scene isn't loaded and the test body doesn't run.
    if (!render) GTEST_SKIP() << "no offscreen GL context on this machine: " << error;
    eng.scenes().registerScene(content::kShowcaseSceneName, content::buildShowcase);
    eng.scenes().loadScene(content::kShowcaseSceneName);
  }

  // The pixel (top-left origin) where a world point lands.
  static std::pair<int, int> pixelOf(const Vector3& world) {
    Vector3 s = Camera::main()->worldToScreenPoint(world);
    // Screen y grows upward and image rows grow downward, so the row is flipped: y = 0 becomes row
    // 179.
    return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
  }
  static Vector3 viewDirection(int x, int yTop) {
    Camera* c = Camera::main();
    // Aims at the pixel's centre and flips the row: column 160, row 2 becomes (160.5, 177.5). The
    // depth of 1 has no effect on the result, as the direction is normalised.
    Vector3 p = c->screenToWorldPoint({x + 0.5f, kHeight - yTop - 0.5f, 1.0f});
    return (p - c->transform().position()).normalized();
  }
  // Diffuse light from the scene's ambient and sun on a surface facing n.
  static Color litBy(const Color& albedo, const Vector3& n) {
    Light* sun = GameObject::find("Sun")->getComponent<Light>();
    // The sun's forward points from the sun into the scene, so it is negated to face the light.
    // Surfaces turned away get 0 and keep just the ambient light.
    float ndl = std::max(0.0f, Vector3::dot(n, -sun->transform().forward()));
    Color light = RenderSettings::current().ambientLight + sun->color * (sun->intensity * ndl);
    return albedo * light;
  }
  static Color paintOf(const char* object) {
    return GameObject::find(object)->getComponent<MeshRenderer>()->sharedMaterial()->color();
  }

  Engine eng;
  RenderModule* render = nullptr;
  std::string path;
};

}  // namespace

TEST_F(ScreenshotTest, ShowcaseShowsItsSkyGroundAndLitMeshes) {
  ASSERT_TRUE(render->hasGpu());
  eng.runFrames(3);
  ASSERT_TRUE(render->screenshotWritten());
  Png png = readPng(path);
  ASSERT_EQ(png.w, kWidth);
  ASSERT_EQ(png.h, kHeight);

  std::set<std::uint32_t> colours;
  for (int y = 0; y < png.h; y += 3)
    for (int x = 0; x < png.w; x += 3) {
      Color c = png.at(x, y);
      // Packs the three channels into one integer so the set counts distinct colours. A frame
      // cleared to one colour would give 1.
      colours.insert((static_cast<std::uint32_t>(c.r * 255) << 16) | (static_cast<std::uint32_t>(c.g * 255) << 8) |
                     static_cast<std::uint32_t>(c.b * 255));
    }
  EXPECT_GT(colours.size(), 50u) << "the frame is not blank";

  // Sky at the top centre, as the sky material's colours give it.
  const Material& skyMat = *RenderSettings::current().skybox;
  Light* sun = GameObject::find("Sun")->getComponent<Light>();
  Color sky = skyColorAt(skyColorsOf(skyMat), viewDirection(kWidth / 2, 2), sun->transform().forward(),
                         sun->color * sun->intensity);
  expectColor(png.at(kWidth / 2, 2), sky, "sky");

  // Ground in the foreground, in full sun.
  expectColor(png.at(kWidth / 2, kHeight - 4), litBy(paintOf("Ground"), Vector3::up()), "ground");

  // The cube's face toward the camera.
  Vector3 cube = GameObject::find("Cube")->transform().position();
  // One unit from the cube's centre toward -z, on the face whose normal is Vector3::back().
  auto [cx, cy] = pixelOf(cube + Vector3(0, 0, -1.0f));
  expectColor(png.at(cx, cy), litBy(paintOf("Cube"), Vector3::back()), "cube");

  // Behind the cube, away from the sun, the ground lies in its shadow.
  Vector3 shadowed = cube + sun->transform().forward() * (cube.y / -sun->transform().forward().y);
  // Following the sunlight from the cube's centre for cube.y / -forward.y reaches height 0: from
  // height 1 with forward.y = -0.5 that is 2 units. The sample is then moved 1.2 units along +z.
  auto [sx, sy] = pixelOf(Vector3(shadowed.x, 0, shadowed.z) + Vector3(0, 0, 1.2f));
  Color lit = litBy(paintOf("Ground"), Vector3::up());
  Color got = png.at(sx, sy);
  // The margin is four times the colour tolerance, so rounding alone can't pass for a shadow.
  EXPECT_LT(got.g, lit.g - 0.1f) << "shadow under the cube at (" << sx << ", " << sy << ")";
}

TEST_F(ScreenshotTest, OverlayDrawsOverTheScene) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // tests write no settings file
  io.DisplaySize = ImVec2(kWidth, kHeight);
  auto atlas = uploadImGuiFontAtlas(*io.Fonts);
  render->setOverlay([] {
    ImGui::NewFrame();
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(10, 10), ImVec2(40, 30), IM_COL32(255, 0, 255, 255));
    ImGui::GetForegroundDrawList()->AddText(ImVec2(50, 10), IM_COL32(255, 255, 255, 255), "Showcase");
    ImGui::Render();
    renderImGuiDrawData(ImGui::GetDrawData());
  });
  eng.runFrames(3);
  Png png = readPng(path);
  ASSERT_EQ(png.w, kWidth);
  // The middle of the rectangle from (10, 10) to (40, 30), clear of its edges. ImGui and the PNG
  // both count y from the top, so no flip is needed.
  expectColor(png.at(25, 20), Color(1, 0, 1), "overlay rectangle");
  int bright = 0;  // text pixels over the sky
  // The area starts where the text does, at x = 50, and so leaves out the rectangle, which ends at
  // 40.
  for (int y = 10; y < 24; ++y)
    for (int x = 50; x < 110; ++x)
      if (png.at(x, y).r > 0.95f && png.at(x, y).g > 0.95f) ++bright;
  EXPECT_GT(bright, 10) << "the font atlas reached the GPU";
  // The overlay goes first, so that no frame calls ImGui without a context.
  render->setOverlay(nullptr);
  ImGui::DestroyContext();
}

TEST_F(ScreenshotTest, CaptureReadsTheFrameBack) {
  // Gives the scene's particle systems time to fill before their count is checked.
  eng.runFrames(30);
  // The request is met by the next frame drawn, so it has to come before the step.
  render->requestCapture();
  eng.step();
  ASSERT_FALSE(render->capturedFrame().empty());
  EXPECT_EQ(render->capturedFrame().width, kWidth);
  EXPECT_EQ(render->lastFrame().cameras, 1);
  EXPECT_GT(render->lastFrame().visibleRenderers, 4);
  EXPECT_GT(render->lastFrame().particles, 0);
}

TEST_F(ScreenshotTest, PostPassesBlurTheFrame) {
  // Greens of 0, 1, 0 add up to 2, while a blurred 0.3, 0.4, 0.3 gives about 0.2. Every second row
  // is enough for a comparison.
  auto sharpness = [](const PixelImage& img) {  // sum of neighbour differences
    double s = 0;
    for (int y = 0; y < img.height; y += 2)
      for (int x = 1; x < img.width; ++x) s += std::fabs(img.pixel(x, y).g - img.pixel(x - 1, y).g);
    return s;
  };
  // Returns a copy, as the lambda's deduced type drops any reference, so an earlier image stays
  // intact when the next one is captured.
  auto capture = [&] {
    render->requestCapture();
    eng.step();
    return render->capturedFrame();
  };
  // Guards the blur checks: a pass that darkened or blanked the frame would also lower the
  // sharpness, but it would move this mean.
  auto meanGreen = [](const PixelImage& img) {
    double s = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) s += img.pixel(x, y).g;
    return s / (img.width * img.height);
  };
  eng.runFrames(2);
  PixelImage first = capture();
  double sharp = sharpness(first);

  auto* volume = GameObject::create("Post")->addComponent<PostProcessVolume>();
  DepthOfField* dof = volume->profile->add<DepthOfField>();
  // A range from 0 to 1 puts the whole scene in the blur, not just its far part.
  dof->gaussianStart = 0;
  dof->gaussianEnd = 1;
  dof->gaussianMaxRadius = 1.5f;
  PixelImage soft = capture();
  EXPECT_LT(sharpness(soft), sharp * 0.9) << "depth of field softens the whole frame";
  EXPECT_NEAR(meanGreen(soft), meanGreen(first), 0.03) << "and keeps its colours";

  // Switched off so that the smear, and the one extra draw counted at the end, come from motion
  // blur alone.
  dof->active = false;
  volume->profile->add<MotionBlur>()->intensity = 1.0f;
  Transform& cam = Camera::main()->transform();
  cam.rotate(Vector3(0, 4, 0));
  // The image is not used. This frame gives motion blur the previous view it needs; the camera
  // then turns again, so the next capture sees 4 degrees of movement.
  capture();
  cam.rotate(Vector3(0, 4, 0));
  PixelImage smeared = capture();
  EXPECT_LT(sharpness(smeared), sharp * 0.9) << "a turning camera smears the frame";
  EXPECT_NEAR(meanGreen(smeared), meanGreen(first), 0.05);
  // Ties the GL backend to the same counting rule as the silent one, so figures from headless runs
  // also hold for real frames.
  EXPECT_EQ(render->lastFrame().drawCalls,
            render->lastFrame().shadowCasters + render->lastFrame().visibleRenderers + 1 /*sky*/ +
                render->lastFrame().particleSystems + (render->lastFrame().flares > 0 ? 1 : 0) + 1 /*blur*/)
      << "one draw per mesh and one for all the flares, as the silent backend counts";
}
