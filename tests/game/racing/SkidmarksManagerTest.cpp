// The ring of mark sections and the mesh built from it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/racing/vehicle/Skidmarks_Manager.h"

namespace {

using engine::Vector3;
using game::Skidmarks_Manager;

class SkidmarksManagerTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::GameObject* g = engine::GameObject::create("Skidmarks");
    // The object starts away from the origin so that the check for a zero position after a step
    // proves that the manager moved it.
    g->transform().setPosition({5, 1, -3});
    g->addComponent<engine::MeshFilter>();
    marks = g->addComponent<Skidmarks_Manager>();
  }

  // A straight streak of n sections along +z, one metre apart.
  int streak(int n, float z0 = 0, float intensity = 0.5f) {
    // -1 means no section before this one. Each returned number goes in as the next call's
    // predecessor, which is what joins the sections into one streak.
    int last = -1;
    for (int i = 0; i < n; ++i) last = marks->AddSkidMark({0, 0, z0 + static_cast<float>(i)}, Vector3::up(), intensity, last);
    return last;
  }

  engine::Engine eng;
  Skidmarks_Manager* marks = nullptr;
};

TEST_F(SkidmarksManagerTest, CreationFillsTheRingAndGivesAnEmptyMesh) {
  EXPECT_EQ(marks->skidmarks.size(), 1024u);
  EXPECT_EQ(marks->skidmarks[7].lastIndex, 0);
  EXPECT_EQ(marks->skidmarks[7].intensity, 0.0f);
  ASSERT_NE(marks->mesh(), nullptr);
  EXPECT_EQ(marks->mesh()->vertexCount(), 0);
  eng.step();
  EXPECT_EQ(marks->transform().position(), Vector3::zero()) << "vertices are world positions";
}

TEST_F(SkidmarksManagerTest, SectionsAreLiftedCappedAndCounted) {
  struct Case {
    float intensity;
    int returned;
    float stored;
  };
  // A negative intensity is refused with -1 and uses up no number, so the numbers run 0, 1, -1, 2.
  // Zero is accepted as a section, and 3.0 is stored as 1.
  const Case cases[] = {{0.5f, 0, 0.5f}, {3.0f, 1, 1.0f}, {-0.1f, -1, 0.0f}, {0.0f, 2, 0.0f}};
  for (const Case& c : cases) {
    const int before = marks->numMarks;
    EXPECT_EQ(marks->AddSkidMark({1, 0, 2}, Vector3::up(), c.intensity, -1), c.returned) << c.intensity;
    if (c.returned < 0) {
      EXPECT_EQ(marks->numMarks, before);
      continue;
    }
    // The returned number is a running count. It serves directly as a slot index here because it
    // is still far below the ring's 1024.
    const auto& s = marks->skidmarks[static_cast<std::size_t>(c.returned)];
    EXPECT_FLOAT_EQ(s.intensity, c.stored);
    // The point was given at height 0 with an upward normal, so the lift alone accounts for the
    // 0.02.
    EXPECT_FLOAT_EQ(s.pos.y, 0.02f);
    EXPECT_EQ(s.lastIndex, -1);
  }
  EXPECT_TRUE(marks->updated);
}

TEST_F(SkidmarksManagerTest, SecondSectionGivesBothTheirEdges) {
  const int first = marks->AddSkidMark({0, 0, 0}, Vector3::up(), 0.5f, -1);
  EXPECT_EQ(marks->skidmarks[0].posl, Vector3::zero()) << "a streak's first section waits for its second";
  marks->AddSkidMark({0, 0, 1}, Vector3::up(), 0.5f, first);
  // Driving along +z on flat ground, the side vector points to -x.
  for (const auto& s : {marks->skidmarks[0], marks->skidmarks[1]}) {
    // The edges lie 0.1375 to either side of the centre, so the mark is 0.275 wide. The tangent
    // checked below is the same side vector, with w = 1.
    EXPECT_TRUE(Vector3::approximately(s.posl, s.pos + Vector3(-0.1375f, 0, 0), 1e-5f));
    EXPECT_TRUE(Vector3::approximately(s.posr, s.pos + Vector3(0.1375f, 0, 0), 1e-5f));
    EXPECT_EQ(s.tangent, engine::Vector4(-1, 0, 0, 1));
  }
}

TEST_F(SkidmarksManagerTest, TwoSectionsAtOnePointMakeAQuadWithoutWidth) {
  // Two equal points give no driving direction, so there is no side vector and both edges fall on
  // one point. The quad is still built, with its four vertices.
  const int first = marks->AddSkidMark({2, 0, 2}, Vector3::up(), 0.5f, -1);
  marks->AddSkidMark({2, 0, 2}, Vector3::up(), 0.5f, first);
  EXPECT_EQ(marks->skidmarks[1].posl, marks->skidmarks[1].posr);
  marks->rebuildMesh();
  EXPECT_EQ(marks->mesh()->vertexCount(), 4);
}

TEST_F(SkidmarksManagerTest, MeshHasOneQuadPerJoinedSection) {
  // This section gets number 0 and the next streak 1 to 3. Sections 2 and 3 have a predecessor,
  // which gives two quads of four vertices.
  streak(1, 10);        // one step of sliding: a section, no quad
  streak(3, 20, 0.8f);  // two quads
  eng.step();
  const auto& mesh = *marks->mesh();
  ASSERT_EQ(mesh.vertexCount(), 8);
  // The second quad repeats the first one's index pattern with 4 added, because quads share no
  // vertices even inside one streak.
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
  // The mark is black and its intensity goes into alpha. The first quad comes from the 0.8 streak,
  // as the lone section adds no vertices.
  EXPECT_EQ(mesh.colors()[0], engine::Color(0, 0, 0, 0.8f));
  EXPECT_EQ(mesh.uv()[3], engine::Vector2(1, 1));
  // A quad starts at its predecessor's left edge and ends at its own right edge, here sections 1
  // and 2.
  EXPECT_EQ(mesh.vertices()[0], marks->skidmarks[1].posl);
  EXPECT_EQ(mesh.vertices()[3], marks->skidmarks[2].posr);
  EXPECT_EQ(mesh.normals().size(), 8u);
  EXPECT_EQ(mesh.tangents().size(), 8u);
  EXPECT_FALSE(marks->updated);

  // The version tells whether the mesh was written again, which an unchanged vertex count could
  // not show.
  const auto version = mesh.version();
  eng.step();
  EXPECT_EQ(mesh.version(), version) << "no new section, no rebuild";
}

TEST_F(SkidmarksManagerTest, RingWrapsAndDropsQuadsToOverwrittenSections) {
  // Numbers 0 to 1099 are handed out and the ring keeps the last 1024, which are 76 to 1099. A
  // number's slot is its remainder by 1024, so 1099 lands in 75.
  streak(1100);
  EXPECT_EQ(marks->numMarks, 1100);
  // Slot 0 now holds counter 1024, slot 75 counter 1099.
  EXPECT_EQ(marks->skidmarks[0].lastIndex, 1023);
  EXPECT_EQ(marks->skidmarks[75].lastIndex, 1098);
  // Counter 76 (slot 76) follows 75, overwritten; counter 77 follows 76,
  // which is not strictly after 1100 - 1024 either.
  marks->rebuildMesh();
  // Of the 1024 sections kept, 1022 have a usable predecessor, which makes 4088 vertices.
  EXPECT_EQ(marks->mesh()->vertexCount(), 4 * (1024 - 2));
}

}  // namespace
