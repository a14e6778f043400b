// Static scenery merged into a few renderers: what merges with what, what is
// left alone, and that the merged geometry stands where its pieces stood.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderModule.h"
#include "engine/render/StaticBatching.h"

using namespace engine;

namespace {

// Fixture with a headless renderer, one camera and an empty root that the pieces hang under. The
// renderer is headless, so results are read from lastFrame().drawCalls and from the merged meshes
// rather than from pixels.
class StaticBatchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QualitySettings::setQualityLevel(3, true);
    RenderOptions o;
    o.headless = true;
    render = installRender(eng, o);
    // A fatal failure in SetUp keeps the test body from running, so the tests use render without
    // checking it.
    ASSERT_NE(render, nullptr);
    GameObject::create("Camera")->addComponent<Camera>();
    root = GameObject::create("Scenery");
  }

  // Adds one box under root. The position is local to root, so a moved or turned root carries its
  // pieces along. Without a shape the pieces share one mesh, which lets the tests multiply its
  // vertex count.
  MeshRenderer* piece(const Vector3& at, std::shared_ptr<Material> m, std::shared_ptr<Mesh> shape = nullptr) {
    GameObject* g = GameObject::create("Piece");
    g->transform().setParent(&root->transform(), false);
    g->transform().setLocalPosition(at);
    g->addComponent<MeshFilter>()->setSharedMesh(shape ? shape : box);
    auto* r = g->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::move(m));
    return r;
  }

  // Finds the merged renderers by the name prefix of their objects, so the pieces under the same
  // root are filtered out.
  std::vector<MeshRenderer*> combined() const {
    std::vector<MeshRenderer*> out;
    for (auto* r : root->getComponentsInChildren<MeshRenderer>())
      if (r->gameObject().name().starts_with("Combined Mesh")) out.push_back(r);
    return out;
  }

  Engine eng;
  RenderModule* render = nullptr;
  GameObject* root = nullptr;
  std::shared_ptr<Mesh> box = Primitives::box({1, 1, 1});
  std::shared_ptr<Material> stone = Material::create("Stone"), wood = Material::create("Wood");
};

}  // namespace

TEST_F(StaticBatchingTest, OneRendererPerMaterialAndCellTheRestLeftAlone) {
  for (float x : {2.0f, 4.0f, 6.0f}) piece({x, 0, 10}, stone);
  piece({4, 2, 10}, wood);
  piece({2, 0, 500}, stone);  // another cell
  auto glass = Material::create("Glass");
  glass->blend = BlendMode::AlphaBlend;
  MeshRenderer* clear = piece({3, 0, 12}, glass);
  auto skid = Primitives::box({1, 1, 1});
  skid->markDynamic();
  MeshRenderer* moving = piece({4, 0, 12}, stone, skid);
  MeshRenderer* off = piece({5, 0, 12}, stone);
  off->setEnabled(false);
  eng.step();
  // Three stone, one wood, the far stone, the glass and the dynamic piece make 7; the disabled one
  // is not drawn.
  EXPECT_EQ(render->lastFrame().drawCalls, 7);

  // The result counts pieces taken in, not renderers made: 3 + 1 + 1 = 5. A piece alone in its
  // group is merged too.
  EXPECT_EQ(StaticBatching::combine(*root), 5);
  eng.step();
  EXPECT_EQ(render->lastFrame().drawCalls, 5) << "stone here, stone far away, wood, glass, the dynamic one";
  EXPECT_EQ(combined().size(), 3u);
  EXPECT_TRUE(clear->enabled());
  EXPECT_TRUE(moving->enabled());
  EXPECT_FALSE(off->enabled());
  for (MeshRenderer* r : combined()) {
    // The wood and the far stone, centred near z 500, are groups of one; the near stone holds
    // three.
    const int pieces = r->sharedMaterial() == wood || r->bounds().center.z > 400 ? 1 : 3;
    EXPECT_EQ(r->drawnMesh()->vertexCount(), pieces * box->vertexCount()) << r->gameObject().name();
    EXPECT_EQ(r->drawnMesh()->triangles().size(), pieces * box->triangles().size());
  }
  root->setActive(false);
  eng.step();
  EXPECT_EQ(render->lastFrame().drawCalls, 0) << "the merged renderers go with their root";
}

TEST_F(StaticBatchingTest, MergedGeometryStandsWhereItsPiecesStood) {
  root->transform().setPosition({50, 1, 60});
  root->transform().setEulerAngles({0, 30, 0});
  MeshRenderer* a = piece({1, 0, 2}, stone);
  a->transform().setEulerAngles({10, 45, 0});
  a->transform().setLocalScale({2, 1, 0.5f});
  MeshRenderer* b = piece({-3, 0, 4}, stone);
  // Copied before combine, so the expected places cannot be affected by what merging does to the
  // pieces.
  const Matrix4x4 worldA = a->transform().localToWorldMatrix(), worldB = b->transform().localToWorldMatrix();
  // Normals need the inverse transpose because the scale of a is uneven. It does not keep lengths,
  // so both sides are normalised before they are compared.
  const Matrix4x4 normalA = worldA.inverse().transpose();

  ASSERT_EQ(StaticBatching::combine(*root), 2);
  ASSERT_EQ(combined().size(), 1u);
  MeshRenderer* c = combined().front();
  const Mesh& m = *c->drawnMesh();
  const Matrix4x4& world = c->transform().localToWorldMatrix();
  const int n = box->vertexCount();
  ASSERT_EQ(m.vertexCount(), 2 * n);
  // Relies on merge order: vertices 0 to n-1 come from a, n to 2n-1 from b.
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Vector3 wantA = worldA.multiplyPoint3x4(box->vertices()[k]);
    const Vector3 wantB = worldB.multiplyPoint3x4(box->vertices()[k]);
    EXPECT_LT(Vector3::distance(world.multiplyPoint3x4(m.vertices()[k]), wantA), 1e-4f);
    EXPECT_LT(Vector3::distance(world.multiplyPoint3x4(m.vertices()[k + static_cast<std::size_t>(n)]), wantB), 1e-4f);
    const Vector3 normal = world.multiplyVector(m.normals()[k]).normalized();
    EXPECT_LT(Vector3::distance(normal, normalA.multiplyVector(box->normals()[k]).normalized()), 1e-4f);
  }
  EXPECT_EQ(m.triangles()[box->triangles().size()], box->triangles()[0] + n) << "the second piece's indices moved up";
  EXPECT_EQ(c->shadowCastingMode, ShadowCastingMode::On);
}
