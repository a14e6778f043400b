/*
 * Builds small object trees and checks what can be found in them, where they sit in space and what
 * copying them yields. Finders are asked with and without inactive objects, transforms through
 * parenting, rotation and sibling order, and prefabs both as an unused template and as placed
 * copies. Marker's numbers tell one match from another, and Awakened counts in a static that its
 * test sets to zero first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
struct Marker : Component {
  int n = 0;
};
struct Other : Component {};
struct Awakened : Component {
  static inline int awakes = 0;
  void awake() override { ++awakes; }
};
}  // namespace

TEST(Lookups, InactiveObjectsOnlyWhenAsked) {
  Engine eng;
  GameObject* root = GameObject::create("root");
  GameObject* a = GameObject::create("a");
  GameObject* b = GameObject::create("b");
  a->transform().setParent(&root->transform());
  b->transform().setParent(&a->transform());
  b->addComponent<Marker>()->n = 2;
  a->addComponent<Marker>()->n = 1;
  a->setActive(false);
  // b's own flag stays true; it is the parent's that hides it, so reactivating a alone brings b
  // back below.
  EXPECT_FALSE(b->activeInHierarchy());
  EXPECT_TRUE(b->activeSelf());

  EXPECT_EQ(findObjectOfType<Marker>(), nullptr);
  ASSERT_NE(findObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(findObjectOfType<Marker>(true)->n, 1);  // depth-first: parent before child
  EXPECT_EQ(findObjectsOfType<Marker>(true).size(), 2u);
  EXPECT_EQ(root->getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Marker>(true)->n, 1);
  EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
  // The search begins at b itself, so it gives 2 and not the 1 on its parent.
  EXPECT_EQ(b->getComponentInParent<Marker>(true)->n, 2);
  EXPECT_EQ(b->getComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(GameObject::find("b"), nullptr);
  // A path through transforms reaches inactive objects, unlike GameObject::find on the line above.
  EXPECT_EQ(root->transform().find("a/b"), &b->transform());

  a->setActive(true);
  EXPECT_EQ(findObjectOfType<Marker>()->n, 1);
  EXPECT_EQ(GameObject::find("b"), b);
  EXPECT_EQ(root->getComponentInChildren<Other>(), nullptr);
}

TEST(Lookups, ByTagActiveOnlyAndPersistentAfterScene) {
  Engine eng;
  GameObject* p = GameObject::create("keep");
  p->setTag("Player");
  dontDestroyOnLoad(p);
  GameObject* s = GameObject::create("scene");
  s->setTag("Player");
  GameObject* hidden = GameObject::create("hidden");
  hidden->setTag("Player");
  hidden->setActive(false);
  auto all = GameObject::findGameObjectsWithTag("Player");
  ASSERT_EQ(all.size(), 2u);
  // p was created first, but the persistent scene is searched after the active one. hidden is left
  // out.
  EXPECT_EQ(all[0], s);
  EXPECT_EQ(all[1], p);
  EXPECT_EQ(GameObject::findWithTag("Player"), s);
  EXPECT_EQ(GameObject::findWithTag("Nobody"), nullptr);
}

TEST(Transform, HierarchyAndSpaces) {
  Engine eng;
  GameObject* parent = GameObject::create("p");
  GameObject* child = GameObject::create("c");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(Quaternion::euler(0, 90, 0));
  // With false the local rotation stays identity, so the child turns with its parent; keeping the
  // world pose would leave forward at +z.
  child->transform().setParent(&parent->transform(), false);
  child->transform().setLocalPosition({0, 0, 1});
  // The 90 degree yaw turns local (0,0,1) into (1,0,0), and the parent's (10,0,0) makes it
  // (11,0,0).
  EXPECT_TRUE(Vector3::approximately(child->transform().position(), {11, 0, 0}));
  EXPECT_TRUE(Vector3::approximately(child->transform().forward(), Vector3::right()));
  EXPECT_TRUE(Vector3::approximately(parent->transform().inverseTransformPoint({11, 0, 0}), {0, 0, 1}));
  // Re-parenting keeps the world pose.
  child->transform().setParent(nullptr, true);
  EXPECT_TRUE(Vector3::approximately(child->transform().position(), {11, 0, 0}));
  EXPECT_EQ(&child->transform().root(), &child->transform());
  // Rotate about a point.
  GameObject* o = GameObject::create("o");
  o->transform().setPosition({1, 0, 0});
  // A quarter turn about +y takes +x to -z.
  o->transform().rotateAround(Vector3::zero(), Vector3::up(), 90);
  EXPECT_TRUE(Vector3::approximately(o->transform().position(), {0, 0, -1}));
  o->transform().lookAt(Vector3(0, 0, 5));
  EXPECT_TRUE(Vector3::approximately(o->transform().forward(), Vector3::forward()));
  // Sibling order.
  GameObject* k1 = GameObject::create("k1");
  GameObject* k2 = GameObject::create("k2");
  k1->transform().setParent(&parent->transform());
  k2->transform().setParent(&parent->transform());
  // c was detached above, so k1 takes 0 and k2 takes 1.
  EXPECT_EQ(k2->transform().siblingIndex(), 1);
  k2->transform().setAsFirstSibling();
  EXPECT_EQ(parent->transform().getChild(0), &k2->transform());
}

TEST(Prefabs, TemplateCopyAnswersWithoutRunning) {
  Engine eng;
  int builds = 0;
  Awakened::awakes = 0;
  Prefab prefab("car", [&] {
    ++builds;
    GameObject* g = GameObject::create("car");
    g->addComponent<Awakened>();
    return g;
  });
  EXPECT_NE(prefab.templateComponent<Awakened>(), nullptr);
  EXPECT_NE(prefab.templateComponent<Awakened>(), nullptr);
  // The second question reuses the template built for the first.
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(Awakened::awakes, 0);
  EXPECT_EQ(findObjectOfType<Awakened>(true), nullptr);  // outside every scene
  GameObject* placed = instantiate(prefab, {0, 1, 0}, Quaternion::identity());
  ASSERT_NE(placed, nullptr);
  // Placing runs awake within instantiate, before any step.
  EXPECT_EQ(Awakened::awakes, 1);
  eng.step();
  EXPECT_EQ(findObjectsOfType<Awakened>().size(), 1u);
}

namespace {
struct Speed : Component {
  float value = 0;
  std::unique_ptr<Component> clone() const override {
    auto c = std::make_unique<Speed>();
    // Only what is copied here reaches the clone; a field left out would keep its default, here 0
    // instead of 7.
    c->value = value;
    return c;
  }
};
}  // namespace

TEST(Prefabs, CloneOfAnObjectTree) {
  Engine eng;
  LogCapture cap;
  GameObject* src = GameObject::create("car");
  src->setTag("Racer");
  src->addComponent<Speed>()->value = 7;
  src->addComponent<Marker>();  // cannot clone itself: left out with a warning
  GameObject* wheel = GameObject::create("wheel");
  wheel->transform().setParent(&src->transform());
  wheel->transform().setLocalPosition({1, 0, 0});
  GameObject* copy = instantiate(*src, {0, 0, 10}, Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, src);
  EXPECT_EQ(copy->tag(), "Racer");
  ASSERT_NE(copy->getComponent<Speed>(), nullptr);
  EXPECT_EQ(copy->getComponent<Speed>()->value, 7);
  EXPECT_EQ(copy->getComponent<Marker>(), nullptr);
  ASSERT_EQ(copy->transform().childCount(), 1);
  // The wheel keeps its local (1,0,0), and the copy's root at (0,0,10) moves it to (1,0,10).
  EXPECT_TRUE(Vector3::approximately(copy->transform().getChild(0)->position(), {1, 0, 10}));
  EXPECT_EQ(cap.count(LogLevel::Warning), 1);
}
