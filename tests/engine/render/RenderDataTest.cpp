// Meshes, materials, quality levels, particles and post settings: the state
// the game writes and reads, without drawing.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture2D.h"

using namespace engine;

// Each level is loaded in turn and the live getters are compared with its preset, so a field left
// over from the level before shows up where the two presets differ.
TEST(QualitySettings, LevelsLoadTheirPresets) {
  Engine eng;
  ASSERT_EQ(QualitySettings::names().size(), 5u);
  EXPECT_EQ(QualitySettings::names()[0], "Very Low");
  EXPECT_EQ(QualitySettings::names()[4], "Very High");
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    QualitySettings::setQualityLevel(level, true);
    const QualityLevel& p = QualitySettings::preset(level);
    EXPECT_EQ(QualitySettings::getQualityLevel(), level);
    EXPECT_EQ(QualitySettings::antiAliasing(), p.antiAliasing);
    EXPECT_EQ(QualitySettings::pixelLightCount(), p.pixelLightCount);
    EXPECT_EQ(QualitySettings::shadows(), p.shadows);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), p.shadowDistance);
    EXPECT_EQ(QualitySettings::vSyncCount(), p.vSyncCount);
  }
  EXPECT_EQ(QualitySettings::preset(0).shadows, ShadowQuality::Disable) << "the lowest level has no shadows";
  EXPECT_GT(QualitySettings::preset(4).antiAliasing, QualitySettings::preset(2).antiAliasing);
}

// Neighbouring presets may share a value, hence the "greater or equal" checks; the strict check
// between levels 2 and 4 keeps the table from being flat.
TEST(QualitySettings, EachLevelCostsMoreYetTheTopStaysDrawableInSoftware) {
  Engine eng;
  for (int level = 1; level < QualitySettings::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const QualityLevel& p = QualitySettings::preset(level);
    const QualityLevel& below = QualitySettings::preset(level - 1);
    EXPECT_GE(p.antiAliasing, below.antiAliasing);
    EXPECT_GE(p.pixelLightCount, below.pixelLightCount);
    EXPECT_GE(p.shadowDistance, below.shadowDistance);
    // Compares the enumerators as integers, so ShadowResolution has to stay ordered from low to
    // high. The cap at High below relies on the same order.
    EXPECT_GE(static_cast<int>(p.shadowResolution), static_cast<int>(below.shadowResolution));
    EXPECT_GE(p.lodBias, below.lodBias);
  }
  EXPECT_GT(QualitySettings::preset(4).shadowDistance, QualitySettings::preset(2).shadowDistance);
  // Forced anisotropy, 8x MSAA or a 4096 map crawl under a software rasteriser.
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    const QualityLevel& p = QualitySettings::preset(level);
    EXPECT_NE(p.anisotropicFiltering, AnisotropicFiltering::ForceEnable);
    EXPECT_LE(p.antiAliasing, 4);
    EXPECT_LE(static_cast<int>(p.shadowResolution), static_cast<int>(ShadowResolution::High));
  }
}

// Overrides one field after another on top of level 1, then reads them back. Most come back as
// written; a value the renderer can't use is brought to one it can, as with 3 samples becoming 2.
TEST(QualitySettings, FieldsTheGameSetsHoldUntilTheNextLevel) {
  Engine eng;
  QualitySettings::setQualityLevel(1, true);
  QualitySettings::setAntiAliasing(3);
  QualitySettings::setLodBias(1.25f);
  QualitySettings::setMasterTextureLimit(2);
  QualitySettings::setPixelLightCount(4);
  // Above the limit on purpose: 9 cascades read back as 4.
  QualitySettings::setShadowCascades(9);
  QualitySettings::setShadowDistance(150);
  QualitySettings::setShadowResolution(ShadowResolution::High);
  QualitySettings::setAnisotropicFiltering(AnisotropicFiltering::ForceEnable);
  QualitySettings::setSoftParticles(true);
  QualitySettings::setRealtimeReflectionProbes(true);
  QualitySettings::setStreamingMipmapsActive(true);
  QualitySettings::setStreamingMipmapsMemoryBudget(96);
  QualitySettings::setSkinWeights(SkinWeights::TwoBones);
  QualitySettings::setVSyncCount(0);
  EXPECT_EQ(QualitySettings::antiAliasing(), 2) << "rounded down to a sample count";
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 1.25f);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 2);
  EXPECT_EQ(QualitySettings::pixelLightCount(), 4);
  EXPECT_EQ(QualitySettings::shadowCascades(), 4);
  EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 150);
  EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::High);
  EXPECT_EQ(QualitySettings::anisotropicFiltering(), AnisotropicFiltering::ForceEnable);
  EXPECT_TRUE(QualitySettings::softParticles());
  EXPECT_TRUE(QualitySettings::realtimeReflectionProbes());
  EXPECT_TRUE(QualitySettings::streamingMipmapsActive());
  EXPECT_FLOAT_EQ(QualitySettings::streamingMipmapsMemoryBudget(), 96);
  EXPECT_EQ(QualitySettings::skinWeights(), SkinWeights::TwoBones);
  // Read from Device rather than QualitySettings, so the setter has to pass the count on.
  EXPECT_EQ(Device::vSyncCount(), 0);
  // Level 1 is already current, yet loading it must still restore the preset. Returning early for
  // an unchanged level would leave the overridden light count in place.
  QualitySettings::setQualityLevel(1, false);
  EXPECT_EQ(QualitySettings::pixelLightCount(), QualitySettings::preset(1).pixelLightCount);
}

// Levels run from 0 to 4, so 7 ends at 4 and -1 at 0. Both calls must log, which makes two
// warnings, and the capture has to exist before the first of them.
TEST(QualitySettings, UnknownLevelTakesTheNearestWithAWarning) {
  Engine eng;
  LogCapture cap;
  QualitySettings::setQualityLevel(7, true);
  EXPECT_EQ(QualitySettings::getQualityLevel(), 4);
  EXPECT_EQ(QualitySettings::antiAliasing(), QualitySettings::preset(4).antiAliasing);
  QualitySettings::setQualityLevel(-1, true);
  EXPECT_EQ(QualitySettings::getQualityLevel(), 0);
  EXPECT_EQ(cap.count(LogLevel::Warning, "Quality level"), 2);
}

// Names and typed accessors reach the same values: what is set as "_EmissionColor" comes back from
// emissionColor(), and the main texture answers to "_MainTex". Reading an unknown float gives 0
// rather than failing. No Engine is needed for this.
TEST(Material, PropertiesByName) {
  auto m = Material::create("Tail Lamp");
  EXPECT_EQ(m->getColor("_Color"), Color::white()) << "main colour starts white";
  EXPECT_EQ(m->getColor("_EmissionColor"), Color::black());
  EXPECT_TRUE(m->hasProperty("_EmissionColor"));
  EXPECT_FALSE(m->hasProperty("_ImposterColor"));
  // Components above 1 must survive, so the setter can't clamp to the 0 to 1 range.
  m->setColor("_EmissionColor", Color(4, 0, 0, 4));
  EXPECT_EQ(m->emissionColor(), Color(4, 0, 0, 4)) << "HDR values are kept";
  m->setColor("_Color", Color(0.5f, 0.25f, 1));
  EXPECT_EQ(m->color(), Color(0.5f, 0.25f, 1));
  m->setTextureOffset("_MainTex", {0.25f, 3});
  EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 3));
  EXPECT_EQ(m->mainTextureScale(), Vector2(1, 1));
  m->setFloat("_Glossiness", 0.7f);
  EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.7f);
  EXPECT_FLOAT_EQ(m->getFloat("_Missing"), 0.0f);
  auto tex = Texture2D::create(4, 4);
  m->setMainTexture(tex);
  EXPECT_EQ(m->getTexture("_MainTex"), tex);
}

// The inner scope destroys the first engine before the second is built; a colour kept in a plain
// static would still be there afterwards.
TEST(Material, GlobalShaderColoursBelongToTheEngine) {
  {
    Engine eng;
    EXPECT_FALSE(Shader::hasGlobalColor("_TestGlobal"));
    Shader::setGlobalColor("_TestGlobal", Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(Shader::getGlobalColor("_TestGlobal"), Color(0.2f, 0.4f, 0.6f, 1));
  }
  Engine next;
  EXPECT_FALSE(Shader::hasGlobalColor("_TestGlobal"));
}

// The first call to mesh() clones the shared mesh and puts the clone in the filter, so later reads
// return the same pointer and edits stay with that object. The other filter keeps the original.
TEST(Mesh, ReadingAnObjectsMeshGivesItsOwnCopy) {
  Engine eng;
  auto shared = Primitives::box({1, 1, 1});
  GameObject* a = GameObject::create("A");
  GameObject* b = GameObject::create("B");
  auto* fa = a->addComponent<MeshFilter>();
  auto* fb = b->addComponent<MeshFilter>();
  fa->setSharedMesh(shared);
  fb->setSharedMesh(shared);
  std::shared_ptr<Mesh> own = fa->mesh();
  ASSERT_NE(own, shared);
  EXPECT_EQ(fa->mesh(), own) << "the copy is made once";
  EXPECT_EQ(fa->sharedMesh(), own) << "the object now draws its copy";
  // A copy of the vertex list: changing it does nothing to the mesh until setVertices writes it
  // back.
  auto v = own->vertices();
  v[0] = {5, 5, 5};
  own->setVertices(v);
  EXPECT_NE(shared->vertices()[0], Vector3(5, 5, 5));
  EXPECT_EQ(fb->sharedMesh(), shared);
  // Nothing here calls recalculateBounds, so setVertices has to refresh the bounds itself.
  EXPECT_EQ(own->bounds().max(), Vector3(5, 5, 5));
}

// Reading material() or materials() gives the renderer its own copies, while sharedMaterial()
// hands out the common one. An edit through the first stays private; an edit to the shared one is
// seen by the renderers still using it.
TEST(Mesh, RendererMaterialsAreCopiedOnRead) {
  Engine eng;
  auto paint = Material::create("Paint");
  GameObject* a = GameObject::create("A");
  GameObject* b = GameObject::create("B");
  auto* ra = a->addComponent<MeshRenderer>();
  auto* rb = b->addComponent<MeshRenderer>();
  // Two slots hold the same material, to show that the second slot is copied as well and not just
  // the one material() returns.
  ra->setSharedMaterials({paint, paint});
  rb->setSharedMaterial(paint);
  auto own = ra->material();
  own->setColor(Color::red());
  EXPECT_EQ(paint->color(), Color::white());
  EXPECT_EQ(ra->materials().size(), 2u);
  EXPECT_NE(ra->materials()[1], paint);
  EXPECT_EQ(rb->sharedMaterial(), paint);
  paint->setColor(Color::blue());
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::blue()) << "shared materials change for every user";
}

TEST(Mesh, NormalsBoundsAndBadIndices) {
  auto m = Mesh::create("Quad");
  m->setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
  // The winding decides which way the normals point. For 0, 1, 2 the edges are (0, 0, 1) and (1,
  // 0, 1), and their cross product is (0, 1, 0), which is up.
  m->setTriangles({0, 1, 2, 0, 2, 3});
  m->recalculateNormals();
  for (const Vector3& n : m->normals()) EXPECT_TRUE(Vector3::approximately(n, Vector3::up()));
  m->recalculateBounds();
  EXPECT_EQ(m->bounds().center, Vector3(0.5f, 0, 0.5f));
  EXPECT_EQ(m->bounds().size(), Vector3(1, 0, 1));

  LogCapture cap;
  // Index 9 is past the four vertices, and the next list of two indices is no whole triangle. Each
  // logs one error and leaves the earlier six indices in place.
  m->setTriangles({0, 1, 9});
  m->setTriangles({0, 1});
  EXPECT_EQ(m->triangles().size(), 6u) << "bad lists are refused";
  EXPECT_EQ(cap.count(LogLevel::Error), 2);

  // The version is a counter that writes raise; comparing it with an older value tells whether the
  // mesh has changed since.
  std::uint64_t v = m->version();
  m->setColors(std::vector<Color>(4, Color(0, 0, 0, 0.5f)));
  EXPECT_GT(m->version(), v) << "every write reaches the GPU copy";
  m->clear();
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_TRUE(m->triangles().empty());
}

// Raising the sub-mesh count keeps the existing triangles in sub-mesh 0. A box has 12 triangles,
// or 36 indices, so with 6 more in sub-mesh 1 the full list holds 42; repeated triangles are not
// merged. An index past the last sub-mesh reads as an empty list.
TEST(Mesh, SubMeshesEachTakeTheirTriangles) {
  auto m = Primitives::box({2, 2, 2});
  auto all = m->triangles();
  m->setSubMeshCount(2);
  m->setTriangles(std::vector<int>(all.begin(), all.begin() + 6), 1);
  EXPECT_EQ(m->subMeshCount(), 2);
  EXPECT_EQ(m->triangles(1).size(), 6u);
  EXPECT_EQ(m->allTriangles().size(), all.size() + 6);
  EXPECT_TRUE(m->triangles(5).empty());
}

namespace {
// Needs a live Engine, which each test creates first. With a lifetime of 1 s, the steady particle
// count equals the rate. The caller doesn't own the returned pointer.
ParticleSystem* makeSystem(float rate) {
  GameObject* g = GameObject::create("Smoke");
  auto* ps = g->addComponent<ParticleSystem>();
  ps->main().startLifetime = 1.0f;
  ps->emission().rateOverTime = rate;
  return ps;
}
}  // namespace

TEST(ParticleSystem, EmitsAtItsRateAndStopsWithoutCuttingParticles) {
  Engine eng;
  ParticleSystem* ps = makeSystem(30);
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  eng.runSeconds(0.5f);
  // 0.5 s at 30 per second gives 15; the margin of 1 covers a birth that falls on either side of a
  // frame.
  EXPECT_NEAR(ps->particleCount(), 15, 1);
  eng.runSeconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 30, 1) << "lifetime 1 s at 30 per second";
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  // Half a second after the stop, particles born in the last half second before it are still
  // alive. The next 0.6 s takes the total to 1.1 s, past the lifetime of them all.
  eng.runSeconds(0.5f);
  EXPECT_GT(ps->particleCount(), 0);
  eng.runSeconds(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystem, EmissionSwitchBurstsAndOneShots) {
  Engine eng;
  ParticleSystem* ps = makeSystem(100);
  // Switching emission off is not stopping: the system still plays but reports that it isn't
  // emitting, and emit() still adds particles by hand.
  ps->emission().enabled = false;
  eng.runSeconds(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  ps->emit(7);
  EXPECT_EQ(ps->particleCount(), 7);
  ps->emission().enabled = true;
  ps->emission().rateOverTime = 0;
  // A burst is a time in the cycle and a count: five particles at 0 s.
  ps->emission().bursts = {{0.0f, 5}};
  ps->main().looping = false;
  ps->main().duration = 0.5f;
  // The seven particles from emit() have to go here, or the count below would be 12. Playing again
  // starts the cycle at 0, where the burst is due.
  ps->stop(true);
  ps->play();
  eng.step();
  EXPECT_EQ(ps->particleCount(), 5) << "the burst at the start of the cycle";
  // Long enough for the 0.5 s cycle and the 1 s lifetime. With looping off no second burst
  // follows, so the system can end.
  eng.runSeconds(2.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying()) << "a one-shot system ends with its last particle";
}

TEST(ParticleSystem, MaxParticlesCapsTheSystem) {
  Engine eng;
  // A rate of 0 leaves emit() as the sole source, so of ten requested particles three remain.
  ParticleSystem* ps = makeSystem(0);
  ps->main().maxParticles = 3;
  ps->emit(10);
  EXPECT_EQ(ps->particleCount(), 3);
}

// Effects are found by type, either through a pointer argument or a template argument, and both
// ways reach the same object: the switch made through one is read through the other. Disabling the
// volume takes it out of active(), which is then null.
TEST(PostProcessVolume, EffectsAreLookedUpAndSwitched) {
  Engine eng;
  GameObject* g = GameObject::create("Post");
  auto* v = g->addComponent<PostProcessVolume>();
  v->profile->add<MotionBlur>();
  v->profile->add<DepthOfField>()->active = false;
  MotionBlur* blur = nullptr;
  ASSERT_TRUE(v->profile->tryGet(blur));
  blur->active = false;
  EXPECT_FALSE(v->profile->tryGet<MotionBlur>()->active);
  ScreenSpaceReflections* ssr = nullptr;
  EXPECT_FALSE(v->profile->tryGet(ssr)) << "the profile has no reflections";
  EXPECT_EQ(PostProcessVolume::active(), v);
  v->setEnabled(false);
  EXPECT_EQ(PostProcessVolume::active(), nullptr);
}
