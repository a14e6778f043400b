// The objects kept out of the way of full-screen ads: hidden, destroyed,
// restored and re-created, also while the scene changes the registry during
// a pass.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdSafetyAssigner.h"
#include "game/ads/AdSafetyManager.h"

using engine::GameObject;
using game::AdSafetyAssigner;
using game::AdSafetyManager;

namespace {

// Each test starts with one manager and a parent holding two children, First at index 0 and Second
// at 1, so the next object made by `child` lands at index 2. `engine::destroy` completes on
// `eng.step()`, so the tests step before they look at what a destruction left behind.
class AdSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    manager = GameObject::create("Ad Safety")->addComponent<AdSafetyManager>();
    parent = GameObject::create("HUD Root");
    for (const char* name : {"First", "Second"}) child(name);
  }
  // The console switch is not part of the fixture object and would stay off for the tests that run
  // next.
  void TearDown() override { engine::log::setConsoleEnabled(true); }

  GameObject* child(const std::string& name) {
    GameObject* g = GameObject::create(name);
    g->transform().setParent(&parent->transform(), false);
    return g;
  }
  // An object that registers itself through its assigner, configured before
  // it wakes.
  GameObject* assigned(const std::string& name, bool destroy, bool reinstantiate,
                       std::shared_ptr<const engine::Prefab> from = nullptr) {
    GameObject* g = child(name);
    // Added to an active object, the assigner would wake with its default fields; here it wakes at
    // the last setActive, with flags and template in place.
    g->setActive(false);
    auto* a = g->addComponent<AdSafetyAssigner>();
    a->DestroyDuringAd = destroy;
    a->ReinstantiateAfterAd = reinstantiate;
    a->TemplateForReinstantiate = std::move(from);
    g->setActive(true);
    return g;
  }
  // Builds an object like `assigned` makes, with a canvas.
  std::shared_ptr<const engine::Prefab> hudTemplate(const std::string& name) {
    // The name is captured by value because the prefab runs this function later, after
    // `hudTemplate` has returned, and possibly more than once.
    return std::make_shared<engine::Prefab>(name, [name] {
      GameObject* g = GameObject::create(name);
      g->addComponent<engine::Canvas>();
      // TemplateForReinstantiate stays unset here, so a copy's own assigner has no template to
      // offer when the copy is destroyed in turn.
      auto* a = g->addComponent<AdSafetyAssigner>();
      a->DestroyDuringAd = true;
      a->ReinstantiateAfterAd = true;
      return g;
    });
  }

  // Declared ahead of `log`, so it is constructed first and destroyed last.
  engine::Engine eng;
  engine::LogCapture log;
  AdSafetyManager* manager = nullptr;
  GameObject* parent = nullptr;
};

TEST_F(AdSafety, EachModeHidesForTheAdAndRestoresAfterIt) {
  struct Case {
    const char* name;
    // The first four flags go to Register in this order; canvasEnabled matters only when hasCanvas
    // is set.
    bool canvasMode, destroy, destroyIfSceneWillChange, reinstantiate, hasCanvas, canvasEnabled, active;
    bool willSwitchScene;
    // "on", "off", "canvas off" (object on), "gone", "new" (a re-created object)
    const char* duringAd;
    const char* afterAd;
    // The count once the ad is over: an object that was destroyed without being re-created leaves
    // no entry, hence 0.
    int registeredAfter;
  };
  const Case cases[] = {
      {"switched off and on", false, false, false, false, false, true, true, false, "off", "on", 1},
      {"inactive at registration stays inactive", false, false, false, false, false, true, false, false, "off", "off",
       1},
      {"only the canvas goes off", true, false, false, false, true, true, true, false, "canvas off", "on", 1},
      {"the canvas follows the object's flag at registration", true, false, false, false, true, false, true, false,
       "canvas off", "on", 1},
      {"canvas mode without a canvas switches the object", true, false, false, false, false, true, true, false, "off",
       "on", 1},
      {"canvas mode wins over destroying", true, true, false, false, true, true, true, false, "canvas off", "on", 1},
      {"destroyed and not re-created", false, true, false, false, false, true, true, false, "gone", "gone", 0},
      {"destroyed and re-created from its template", false, true, false, true, false, true, true, false, "gone",
       "new", 1},
      {"a scene change drops destroyed objects", false, true, false, true, false, true, true, true, "gone", "gone", 0},
      {"a scene change destroys marked objects", false, false, true, true, false, true, true, true, "gone", "gone", 0},
      {"marked objects stay when the scene does", false, false, true, false, false, true, true, false, "off", "on", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share one manager, and an entry left by the row before would break the count of 1
    // expected after registering.
    manager->ForceDestroyAllManaged();
    GameObject* g = child("Managed");
    if (c.hasCanvas) g->addComponent<engine::Canvas>()->setEnabled(c.canvasEnabled);
    g->setActive(c.active);
    // Between First and Second, so a copy that was merely appended would end up at index 2 and
    // fail the sibling check below.
    g->transform().setSiblingIndex(1);
    const auto from = c.reinstantiate ? std::make_shared<engine::Prefab>("Managed Template", [] {
      return GameObject::create("Managed Copy");
    }) : nullptr;
    manager->Register(g, c.canvasMode, c.destroy, c.destroyIfSceneWillChange, c.reinstantiate, from);
    manager->Register(g, false, false, false, false, nullptr);  // a second registration is ignored
    EXPECT_EQ(manager->RegisteredCount(), 1);

    // The raw pointer dangles once the object is destroyed, while the Ref then tests as empty.
    const engine::Ref<GameObject> managed(g);
    const auto state = [&c, &managed]() -> std::string {
      GameObject* o = managed.get();
      // State is read right after PrepareForAdLoad, before the step that completes a destruction,
      // so an object still being destroyed counts as gone too.
      if (!o || o->destroying()) return "gone";
      auto* canvas = o->getComponent<engine::Canvas>();
      // A disabled canvas is reported even though the object is on. In the row where the canvas
      // starts disabled on an active object, "on" after the ad therefore means the canvas was
      // enabled, following the object's flag and not its own.
      if (c.canvasMode && canvas && !canvas->enabled()) return o->activeSelf() ? "canvas off" : "off";
      return o->activeSelf() ? "on" : "off";
    };
    manager->PrepareForAdLoad(c.willSwitchScene);
    EXPECT_EQ(state(), c.duringAd);
    // Completes the destruction, so the restore meets the state a finished ad leaves: the original
    // is gone and its siblings have closed up.
    eng.step();
    manager->RestoreAfterAdLoad();
    // Converted to a string to compare the text; two `const char*` would compare addresses.
    if (std::string(c.afterAd) == "new") {
      engine::Transform* found = parent->transform().find("Managed Copy");
      ASSERT_NE(found, nullptr);
      GameObject* copy = &found->gameObject();
      EXPECT_EQ(copy->transform().siblingIndex(), 1);
      EXPECT_TRUE(copy->activeSelf());
      engine::destroy(copy);
    } else {
      EXPECT_EQ(state(), c.afterAd);
    }
    EXPECT_EQ(manager->RegisteredCount(), c.registeredAfter);
    // The message belongs to objects marked for a scene change when the scene does change. A row
    // with plain `destroy` and a scene change expects no such line.
    EXPECT_EQ(log.contains("destroying Managed"), c.willSwitchScene && c.destroyIfSceneWillChange);
    // Otherwise a message from this row would satisfy or spoil the check in the next one.
    log.clear();
    if (managed) engine::destroy(managed.get());
    eng.step();
  }
}

TEST_F(AdSafety, PrepareAndRestoreComeInPairs) {
  GameObject* g = child("Gauge");
  manager->Register(g, false, false, false, false, nullptr);
  manager->RestoreAfterAdLoad();  // no ad: nothing happens
  EXPECT_TRUE(g->activeSelf());
  manager->PrepareForAdLoad(false);
  g->setActive(true);  // something else brings it back meanwhile
  // A second prepare without a restore in between does nothing; hiding again would switch the
  // object off and fail the next line.
  manager->PrepareForAdLoad(false);
  EXPECT_TRUE(g->activeSelf());
  // Switched off by hand so that the restore has a visible effect; the object was on, and the
  // check would pass even if nothing had been restored.
  g->setActive(false);
  manager->RestoreAfterAdLoad();
  EXPECT_TRUE(g->activeSelf());
  manager->RestoreAfterAdLoad();
  EXPECT_TRUE(g->activeSelf());
}

TEST_F(AdSafety, AnObjectDestroyedForAnAdIsReCreatedThoughItsAssignerUnregistersIt) {
  const auto from = hudTemplate("Race HUD");
  const engine::Ref<GameObject> hud(assigned("Race HUD", true, true, from));
  EXPECT_EQ(manager->RegisteredCount(), 1);
  manager->PrepareForAdLoad(false);
  eng.step();  // the destruction completes; the assigner unregisters
  EXPECT_FALSE(hud);
  manager->RestoreAfterAdLoad();

  engine::Transform* copy = parent->transform().find("Race HUD");
  ASSERT_NE(copy, nullptr);
  // First and Second hold 0 and 1, so the copy has taken the place of the original.
  EXPECT_EQ(copy->siblingIndex(), 2);
  // One entry, the manager's, under the copy's own id, canvas included; the
  // next ad destroys the copy again.
  EXPECT_EQ(manager->RegisteredCount(), 1);
  const engine::Ref<GameObject> again(&copy->gameObject());
  manager->PrepareForAdLoad(false);
  EXPECT_TRUE(again->destroying());
  eng.step();
  manager->RestoreAfterAdLoad();
  // The copy's assigner carries no template, so this second re-creation shows that the manager's
  // entry kept the one from the first registration.
  EXPECT_NE(parent->transform().find("Race HUD"), nullptr);
  EXPECT_EQ(manager->RegisteredCount(), 1);
}

TEST_F(AdSafety, AReCreatedObjectGoesLastUnderAParentWithFewerChildren) {
  const auto from = std::make_shared<engine::Prefab>("Copy", [] { return GameObject::create("Copy"); });
  GameObject* third = child("Third");
  manager->Register(third, false, true, false, true, from);
  manager->PrepareForAdLoad(false);
  // Third stood at index 2. With First and Third both gone, Second is the one child left, so index
  // 2 no longer exists and the copy goes to index 1.
  engine::destroy(&parent->transform().getChild(0)->gameObject());
  eng.step();
  manager->RestoreAfterAdLoad();
  ASSERT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(parent->transform().getChild(1)->gameObject().name(), "Copy");
}

// Switched off during a pass, it destroys a registered object and registers
// a new one.
class Meddler : public engine::Component {
 public:
  engine::Ref<GameObject> victim;
  engine::Ref<GameObject> newcomer;
  void onDisable() override {
    // Immediate, so the victim disappears while the manager is still inside its pass, and its
    // assigner unregisters it there.
    if (victim) engine::destroyImmediate(victim.get());
    if (newcomer) AdSafetyManager::Instance()->Register(newcomer.get(), false, false, false, false, nullptr);
  }
};

TEST_F(AdSafety, ThePassSurvivesADestroyAndARegisterOnTheWay) {
  GameObject* first = child("Meddling");
  first->setActive(false);
  auto* meddler = first->addComponent<Meddler>();
  first->setActive(true);
  // Registered while active, so its stored flag is on and the pass has to switch it off, which is
  // what calls onDisable.
  manager->Register(first, false, false, false, false, nullptr);
  const engine::Ref<GameObject> victim(assigned("Victim", false, false));
  GameObject* newcomer = child("Newcomer");
  meddler->victim = victim.get();
  meddler->newcomer = newcomer;

  manager->PrepareForAdLoad(false);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(victim);
  EXPECT_TRUE(newcomer->activeSelf());  // registered during the ad: not hidden for it
  // Two entries before the pass, less the victim, plus the newcomer.
  EXPECT_EQ(manager->RegisteredCount(), 2);

  // Cleared so that a later switch-off of `first` neither destroys nor registers anything.
  meddler->victim = nullptr;
  meddler->newcomer = nullptr;
  // Off by hand, so the restore has to bring back the stored flag, although this object was not
  // hidden for the ad.
  newcomer->setActive(false);
  manager->RestoreAfterAdLoad();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(newcomer->activeSelf());  // its flag when it registered
  EXPECT_EQ(manager->RegisteredCount(), 2);
}

TEST_F(AdSafety, AssignersRegisterWhenCreatedOrStartedAndUnregisterWhenDestroyed) {
  GameObject* early = assigned("Early", false, false);
  GameObject* late = child("Late");
  late->setActive(false);
  late->addComponent<AdSafetyAssigner>()->RegisterInStart = true;
  late->setActive(true);
  // Early registered as it woke; Late is awake too but waits for its start, which comes with the
  // next step.
  EXPECT_EQ(manager->RegisteredCount(), 1);
  eng.step();
  EXPECT_EQ(manager->RegisteredCount(), 2);
  engine::destroy(early);
  engine::destroy(late);
  eng.step();
  EXPECT_EQ(manager->RegisteredCount(), 0);
}

TEST_F(AdSafety, WithoutAManagerEachAssignerWarnsOnce) {
  engine::destroyImmediate(&manager->gameObject());
  EXPECT_EQ(AdSafetyManager::Instance(), nullptr);
  GameObject* one = assigned("One", false, false);
  assigned("Two", false, false);
  // Gives both assigners their start as well, so a repeated warning from there would push the
  // count above two.
  eng.step();
  const auto warnings = log.entries(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].message, "[AdSafetyAssigner] AdSafetyManager not found. Please add one to a bootstrap scene.");
  // The context is the assigner component itself, not the object that carries it.
  EXPECT_EQ(warnings[0].contextId, one->getComponent<AdSafetyAssigner>()->instanceId());
}

TEST_F(AdSafety, TheFirstManagerStaysAndLaterOnesRemoveThemselves) {
  const engine::Ref<GameObject> second(GameObject::create("Second Ad Safety"));
  second->addComponent<AdSafetyManager>();
  // The surplus manager goes with this step, without logging anything, and the instance still
  // points to the first.
  eng.step();
  EXPECT_FALSE(second);
  EXPECT_EQ(AdSafetyManager::Instance(), manager);
  EXPECT_EQ(log.entries().size(), 0u);

  eng.scenes().registerScene("Next", [](engine::Scene&) {});
  eng.scenes().loadScene("Next");
  // The manager outlives the scene change; only its own destruction below resets the instance to
  // null.
  eng.step();
  EXPECT_EQ(AdSafetyManager::Instance(), manager);
  engine::destroy(&manager->gameObject());
  eng.step();
  EXPECT_EQ(AdSafetyManager::Instance(), nullptr);
}

}  // namespace
