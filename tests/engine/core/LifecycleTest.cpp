/*
 * Steps small scenes through the engine and checks which component hooks run, in what order, and
 * when objects and the handles to them die. Tracer components append "id.hook" strings to one
 * shared vector, which TraceFixture lends out through gTrace for the length of a test, so a whole
 * frame can be compared as one list. The engine has to exist before objects are created, and the
 * tests step it before they look at the effect of a scene load or a deferred destroy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Null outside a TraceFixture test; the Destroy tests use Tracer that way, and its notes are then
// dropped.
std::vector<std::string>* gTrace = nullptr;

struct Tracer : Component {
  std::string id;
  explicit Tracer(std::string i = "t") : id(std::move(i)) {}
  void note(const char* what) {
    if (gTrace) gTrace->push_back(id + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

struct TraceFixture : ::testing::Test {
  std::vector<std::string> trace;
  void SetUp() override { gTrace = &trace; }
  void TearDown() override { gTrace = nullptr; }
  int count(const std::string& s) const { return static_cast<int>(std::count(trace.begin(), trace.end(), s)); }
  int indexOf(const std::string& s) const {
    auto it = std::find(trace.begin(), trace.end(), s);
    // An entry that never came gives -1, which sorts before every real index, so an order check
    // must rule it out first.
    return it == trace.end() ? -1 : static_cast<int>(it - trace.begin());
  }
};
}  // namespace

TEST_F(TraceFixture, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
  Engine eng;
  GameObject* g = GameObject::create("a");
  g->addComponent<Tracer>("a");
  EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "a.enable"}));
  eng.step();
  eng.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(TraceFixture, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  Engine eng;
  GameObject* g = nullptr;
  {
    // Without the scope addComponent would run awake and enable at once, as in the test above,
    // before setEnabled(false) could hold enable back.
    ConstructionScope scope;
    g = GameObject::create("a");
    auto* t = g->addComponent<Tracer>("a");
    t->setEnabled(false);
  }
  eng.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.awake"}));
  g->getComponent<Tracer>()->setEnabled(true);
  eng.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update"}));
}

TEST_F(TraceFixture, SceneLoadOrderAcrossScenes) {
  Engine eng;
  eng.scenes().registerScene("One", [](Scene&) { GameObject::create("x")->addComponent<Tracer>("one"); });
  eng.scenes().registerScene("Two", [](Scene&) {
    GameObject::create("y")->addComponent<Tracer>("two1");
    GameObject::create("z")->addComponent<Tracer>("two2");
  });
  int loaded = 0;
  eng.scenes().addSceneLoadedListener([&](Scene& s) {
    ++loaded;
    trace.push_back("loaded." + s.name());
  });
  ASSERT_TRUE(eng.scenes().loadScene("One"));
  eng.step();
  // Drops the first load's lines so that only the switch is compared; loaded keeps counting and
  // ends at 2.
  trace.clear();
  ASSERT_TRUE(eng.scenes().loadScene(1));
  eng.step();
  // Old scene torn down, then every awake of the new scene, then the event, then starts.
  EXPECT_EQ(trace, (std::vector<std::string>{"one.disable", "one.destroy", "two1.awake", "two1.enable",
                                             "two2.awake", "two2.enable", "loaded.Two", "two1.start",
                                             "two2.start", "two1.update", "two2.update"}));
  EXPECT_EQ(eng.scenes().activeSceneName(), "Two");
  EXPECT_EQ(eng.scenes().activeSceneIndex(), 1);
  EXPECT_EQ(loaded, 2);
}

namespace {
// Per-step hooks overridden at different levels of a class tree.
struct Steps : Component {
  std::string id;
  void note(const char* what) {
    if (gTrace) gTrace->push_back(id + "." + what);
  }
};
struct Updates : Steps {
  void update() override { note("update"); }
};
struct UpdatesByItsBase : Updates {};
struct LateToo : Updates {
  void lateUpdate() override { note("late"); }
};
struct FixedOnly : Steps {
  void fixedUpdate() override { note("fixed"); }
};
}  // namespace

TEST_F(TraceFixture, EveryOverriddenStepHookIsCalledInCreationOrder) {
  Engine eng;
  GameObject* g = GameObject::create("g");
  // Has no hook of its own, so no "none" line may appear. Ids can be set this late because Steps
  // does not record awake or enable.
  g->addComponent<Steps>()->id = "none";
  g->addComponent<LateToo>()->id = "late";
  g->addComponent<UpdatesByItsBase>()->id = "base";
  g->addComponent<FixedOnly>()->id = "fixed";
  // Long enough for one fixed step. Hooks run phase by phase: FixedOnly comes first though it was
  // created last, and creation order counts only within a phase.
  eng.step(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"fixed.fixed", "late.update", "base.update", "late.late"}));
}

TEST(Scenes, UnknownNameIsRefusedNeverAPath) {
  Engine eng;
  LogCapture cap;
  eng.scenes().registerScene("A", [](Scene&) {});
  // A path is refused like any other name that was not registered; index 7 fails because A is the
  // only scene registered.
  EXPECT_FALSE(eng.scenes().loadScene("../../etc/passwd"));
  EXPECT_FALSE(eng.scenes().loadScene(7));
  EXPECT_EQ(eng.scenes().loadSceneAsync("nope"), nullptr);
  EXPECT_EQ(cap.count(LogLevel::Error), 3);
  eng.step();
  EXPECT_EQ(eng.scenes().activeSceneName(), "Untitled");
}

TEST(Scenes, BackgroundLoadReportsProgress) {
  Engine eng;
  eng.scenes().registerScene("A", [](Scene&) {});
  eng.scenes().registerScene("B", [](Scene&) { GameObject::create("b"); });
  auto op = eng.scenes().loadSceneAsync("B");
  ASSERT_TRUE(op);
  // Holds the finished load back: progress then stops at 0.9 and isDone stays false until the flag
  // is set again.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    eng.step();
    progress.push_back(op->progress());
  }
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  op->allowSceneActivation = true;
  eng.step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(eng.scenes().activeSceneName(), "B");
  EXPECT_NE(GameObject::find("b"), nullptr);
}

namespace {
Prefab makeChildPrefab() {
  return Prefab("child", [] {
    GameObject* g = GameObject::create("spawned");
    g->addComponent<Tracer>("spawned");
    return g;
  });
}

struct Spawner : Tracer {
  Prefab prefab = makeChildPrefab();
  Spawner() : Tracer("spawner") {}
  void start() override {
    note("start");
    instantiate(prefab, {1, 2, 3}, Quaternion::identity());
    note("after-instantiate");
  }
};
}  // namespace

TEST_F(TraceFixture, InstantiateInsideStartWakesInsideTheCallAndStartsThisFrame) {
  Engine eng;
  GameObject::create("s")->addComponent<Spawner>();
  eng.step();
  // The new object's start waits until the spawner's has returned, yet still comes before the
  // first update of either.
  EXPECT_EQ(trace, (std::vector<std::string>{"spawner.awake", "spawner.enable", "spawner.start",
                                             "spawned.awake", "spawned.enable", "spawner.after-instantiate",
                                             "spawned.start", "spawner.update", "spawned.update"}));
  GameObject* s = GameObject::find("spawned");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->transform().position(), Vector3(1, 2, 3));
}

namespace {
struct SelfDestroyer : Tracer {
  SelfDestroyer() : Tracer("self") {}
  void awake() override {
    note("awake");
    // awake has run, so destroy is still owed; enable, start and update are not, and with no
    // enable there is no disable either.
    destroy(&gameObject());
  }
};

// A persistent singleton: the first instance stays, duplicates remove themselves.
struct Single : Tracer {
  // Static, so it outlives each engine. A Ref tests false once its object is gone, which lets a
  // later engine's first instance claim the place.
  static inline Ref<Single> instance;
  Single() : Tracer("single") {}
  void awake() override {
    note("awake");
    if (instance && instance.get() != this) {
      destroy(&gameObject());
      // Leaving here keeps a duplicate from replacing the instance or being kept across scenes.
      return;
    }
    instance = this;
    dontDestroyOnLoad(&gameObject());
  }
};
}  // namespace

TEST_F(TraceFixture, ObjectDestroyingItselfInAwakeGetsNoFurtherCalls) {
  Engine eng;
  GameObject* g = GameObject::create("g");
  g->addComponent<SelfDestroyer>();
  // g is still valid here although it has already destroyed itself in awake: the removal waits for
  // the frame to end.
  Ref<GameObject> ref(g);
  eng.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"self.awake", "self.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::find("g"), nullptr);
}

TEST_F(TraceFixture, PersistentSingletonDuplicatesDestroyThemselvesBeforeStart) {
  Engine eng;
  eng.scenes().registerScene("Boot", [](Scene&) { GameObject::create("S")->addComponent<Single>(); });
  eng.scenes().registerScene("Next", [](Scene&) { GameObject::create("S")->addComponent<Single>(); });
  eng.scenes().loadScene("Boot");
  eng.step();
  Single* first = Single::instance.get();
  ASSERT_NE(first, nullptr);
  eng.scenes().loadScene("Next");
  eng.step();
  eng.scenes().loadScene("Boot");
  eng.step();
  EXPECT_EQ(Single::instance.get(), first);
  // Three loads woke three instances, but the two duplicates were marked for removal before their
  // start.
  EXPECT_EQ(count("single.start"), 1);
  EXPECT_EQ(findObjectsOfType<Single>().size(), 1u);
  EXPECT_EQ(first->gameObject().scene(), &eng.persistentScene());
}

TEST(Destroy, DeferredToFrameEndAndHandlesGoStale) {
  Engine eng;
  GameObject* parent = GameObject::create("p");
  GameObject* child = GameObject::create("c");
  child->transform().setParent(&parent->transform());
  auto* comp = child->addComponent<Tracer>();
  Ref<GameObject> rp(parent), rc(child);
  Ref<Tracer> rt(comp);
  // Takes the child and its component along, which is why all three handles go stale below.
  destroy(parent);
  EXPECT_TRUE(rp);  // still there until the frame ends
  eng.step();
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rt);
  EXPECT_EQ(rt.get(), nullptr);
  EXPECT_EQ(eng.activeScene().objectCount(), 0);
}

TEST(Destroy, WithDelayAndImmediate) {
  Engine eng;
  GameObject* a = GameObject::create("a");
  GameObject* b = GameObject::create("b");
  Ref<GameObject> ra(a), rb(b);
  destroy(a, 0.5f);
  // 0.4 s is short of the 0.5 s delay; the further 0.2 s brings the total to 0.6 s and passes it.
  eng.runSeconds(0.4f);
  EXPECT_TRUE(ra);
  eng.runSeconds(0.2f);
  EXPECT_FALSE(ra);
  destroyImmediate(b);
  EXPECT_FALSE(rb);
  // A component alone.
  GameObject* c = GameObject::create("c");
  auto* t = c->addComponent<Tracer>();
  Ref<Tracer> rt(t);
  destroy(t);
  eng.step();
  EXPECT_FALSE(rt);
  EXPECT_TRUE(Ref<GameObject>(c));
  EXPECT_EQ(c->getComponent<Tracer>(), nullptr);
}

TEST(Ids, NeverReused) {
  Engine eng;
  std::set<std::uint64_t> ids;
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::create();
    // insert reports false for an id seen before. Each object is destroyed before the next is
    // made, so its memory may be used again while its id may not.
    EXPECT_TRUE(ids.insert(g->instanceId()).second);
    destroyImmediate(g);
  }
}
