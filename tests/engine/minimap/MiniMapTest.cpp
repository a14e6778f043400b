/*
 * Checks where a minimap puts its icons and outline, mostly by asking for the computed placement
 * instead of looking at pixels. The fixture builds a canvas, a map and a player as the map's
 * target; world x and z become map x and y relative to that target, scaled from metres to map
 * units. Tests then move entities or the player and ask the map again, without needing a frame in
 * between. Clicks go straight into an EventSystem, and only the last test installs the UI module,
 * comparing vertex counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/minimap/MapEntity.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/PlayerMarker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

using namespace engine;

namespace {

class MiniMapTest : public ::testing::Test {
 protected:
  MiniMapTest() {
    GameObject* c = createUiObject("HUD", nullptr);
    c->addComponent<Canvas>();
    map = MiniMap::create(c->transform(), 200);  // radius 100 units
    // 400 metres across 200 units, so the edge of the map lies 200 metres from the target.
    map->setViewSize(400);                       // 2 metres per unit
    player = GameObject::create("Player");
    player->addComponent<PlayerMarker>();
    map->setTarget(&player->transform());
  }
  // Makes an entity with known sizes: 10 inside the map and 8 when held at the edge. The game
  // object owns the component, so the returned pointer is valid only until that object is
  // destroyed.
  MapEntity* car(const char* name, Vector3 pos, float yaw = 0) {
    GameObject* g = GameObject::create(name);
    g->transform().setPosition(pos);
    g->transform().setEulerAngles({0, yaw, 0});
    auto* e = g->addComponent<MapEntity>();
    e->setSize(10);
    e->setOffScreenSize(8);
    return e;
  }

  // As a member it is constructed before the constructor's body runs, so the engine exists by the
  // time the objects are created.
  Engine eng;
  MiniMap* map = nullptr;
  GameObject* player = nullptr;
};

}  // namespace

TEST_F(MiniMapTest, IconPlacement) {
  EXPECT_EQ(MiniMap::active(), map);
  struct Case {
    const char* name;
    Vector3 pos;
    float yaw;
    bool clamp;
    bool rotate;
    bool visible, atEdge;
    Vector2 expected;
    float size, rotation;
  };
  // Positions are halved and height is ignored: (60, 5, -80) lands at (30, -40). A clamped icon
  // stops half its size inside the radius: 100 - 8 / 2 = 96.
  const Case cases[] = {
      {"ahead (+Z is up the map)", {0, 0, 100}, 0, false, false, true, false, {0, 50}, 10, 0},
      {"right and behind", {60, 5, -80}, 0, false, false, true, false, {30, -40}, 10, 0},
      {"far away, hidden", {0, 0, 1000}, 0, false, false, false, false, {0, 0}, 0, 0},
      {"far away, at the edge", {0, 0, 1000}, 0, true, false, true, true, {0, 96}, 8, 0},
      {"far right, at the edge", {500, 0, 0}, 0, true, false, true, true, {96, 0}, 8, 0},
      {"turned with the heading", {0, 0, 50}, 90, false, true, true, false, {0, 25}, 10, 90},
      {"heading ignored", {0, 0, 50}, 90, false, false, true, false, {0, 25}, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapEntity* e = car("car", c.pos, c.yaw);
    e->setClampToEdge(c.clamp);
    e->setRotateWithTarget(c.rotate);
    MapIconPlacement p = map->placeIcon(*e);
    EXPECT_EQ(p.visible, c.visible);
    EXPECT_EQ(p.atEdge, c.atEdge);
    // A hidden icon has no meaningful position, size or rotation, so those are compared only for
    // visible ones.
    if (c.visible) {
      EXPECT_NEAR(p.position.x, c.expected.x, 1e-3f);
      EXPECT_NEAR(p.position.y, c.expected.y, 1e-3f);
      EXPECT_FLOAT_EQ(p.size, c.size);
      EXPECT_NEAR(p.rotationDeg, c.rotation, 1e-3f);
    }
    // Removed at once, so that entities don't pile up from case to case.
    destroyImmediate(&e->gameObject());
  }
}

TEST_F(MiniMapTest, MapFollowsItsTarget) {
  MapEntity* e = car("car", {10, 0, 10});
  player->transform().setPosition({10, 0, -40});
  // The car is 50 metres ahead of the moved player, which is 25 units up the map.
  EXPECT_NEAR(map->placeIcon(*e).position.y, 25, 1e-3f);
}

TEST_F(MiniMapTest, RenderDelay) {
  MapEntity* e = car("car", {0, 0, 10});
  e->setRenderDelay(0.1f);
  EXPECT_FALSE(e->readyToShow());
  EXPECT_FALSE(map->placeIcon(*e).visible);
  eng.runSeconds(0.12f);
  EXPECT_TRUE(e->readyToShow());
  EXPECT_TRUE(map->placeIcon(*e).visible);
}

TEST_F(MiniMapTest, DestroyedWithTheTarget) {
  struct Case {
    bool destroyWithTarget;
    bool entityAlive;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    GameObject* icon = GameObject::create("icon");
    auto* e = icon->addComponent<MapEntity>();
    GameObject* target = GameObject::create("target");
    e->setTarget(&target->transform());
    e->setDestroyWithTarget(c.destroyWithTarget);
    Ref<MapEntity> ref(e);
    destroy(target);
    // destroy() may not take effect at once, so a few frames run before the result is read.
    eng.runFrames(3);
    EXPECT_EQ(static_cast<bool>(ref), c.entityAlive);
    // e may dangle by now; the Ref turns false when its entity is gone, so it is the one to test
    // and use.
    if (ref) {
      // The surviving entity has lost the target it took its position from, so there is nothing to
      // place.
      EXPECT_FALSE(map->placeIcon(*ref).visible);
    }
  }
}

TEST_F(MiniMapTest, InteractableIconsTakeClicks) {
  EventSystem* es = GameObject::create("EventSystem")->addComponent<EventSystem>();
  MapEntity* e = car("car", {0, 0, 100});  // 50 units above the map's centre
  int clicks = 0;
  e->onClick.addListener([&] { ++clicks; });
  // The map's centre: top-right corner, 16 in, 200 wide.
  const Vector2 centre{1280 - 16 - 100, 720 - 16 - 100};
  // Screen y grows upward here: the centre is (1164, 604) and the icon is hit at (1164, 654).
  es->pointerDown(-1, {centre.x, centre.y + 50});
  es->pointerUp(-1, {centre.x, centre.y + 50});
  EXPECT_EQ(clicks, 1);
  e->setInteractable(false);
  es->pointerDown(-1, {centre.x, centre.y + 50});
  es->pointerUp(-1, {centre.x, centre.y + 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(MiniMapTest, OutlineIsCutAtTheMapsEdgeAndFollowsTheCentre) {
  // World x, z; the last point closes back to the first.
  map->setOutline({{-400, 0}, {400, 0}, {400, -600}});
  std::vector<MapLineSegment> s = map->visibleOutline();
  ASSERT_EQ(s.size(), 1u);  // the other two sides pass outside
  EXPECT_NEAR(s[0].from.x, -100, 1e-3f);
  EXPECT_NEAR(s[0].to.x, 100, 1e-3f);
  EXPECT_NEAR(s[0].from.y, 0, 1e-3f);

  player->transform().setPosition({0, 0, 150});  // 75 units north of the line
  s = map->visibleOutline();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_NEAR(s[0].from.y, -75, 1e-3f);
  EXPECT_NEAR(s[0].to.x - s[0].from.x, 2 * std::sqrt(100.0f * 100 - 75 * 75), 1e-2f);

  map->setOutline({});
  EXPECT_TRUE(map->visibleOutline().empty());
}

TEST_F(MiniMapTest, DrawsThroughTheUiDrawLists) {
  UiModule* ui = installUi(eng);
  eng.step();
  // Baseline without entities. Each later count must exceed the one before, which shows that icons
  // and outline really add geometry, without fixing how much.
  const int empty = ui->lastFrame().vertices;
  EXPECT_GT(empty, 0);  // background, border and the player's arrow
  car("a", {0, 0, 50});
  car("b", {30, 0, 0});
  eng.step();
  const int icons = ui->lastFrame().vertices;
  EXPECT_GT(icons, empty);
  // The corners lie about 71 units from the centre, so the whole square fits inside the map.
  map->setOutline({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
  eng.step();
  EXPECT_GT(ui->lastFrame().vertices, icons);
}
