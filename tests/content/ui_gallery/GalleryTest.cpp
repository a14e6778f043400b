/*
 * Loads the widget gallery into an engine, checks that the widgets are there, then works the
 * button and the dropdown through the event system as a pointer would. Each click is a press and a
 * release at a position worked out from the widget's corners, and its effect is read back from the
 * texts and the dropdown's value. Log capture starts before the scene is built, so errors from
 * building count too.
 */
#include <gtest/gtest.h>

#include "content/ui_gallery/UiGallery.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/minimap/MapEntity.h"
#include "engine/minimap/MiniMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"

using namespace engine;

TEST(GalleryTest, HoldsOneOfEachWidgetAndWorks) {
  Engine eng;
  LogCapture logs;
  eng.scenes().registerScene(content::kUiGallerySceneName, content::buildUiGallery);
  ASSERT_TRUE(eng.scenes().loadScene(content::kUiGallerySceneName));
  eng.runFrames(2);
  EXPECT_NE(eng.module<UiModule>(), nullptr);
  EXPECT_NE(findObjectOfType<Toggle>(), nullptr);
  EXPECT_NE(findObjectOfType<Slider>(), nullptr);
  EXPECT_NE(findObjectOfType<InputField>(), nullptr);
  EXPECT_NE(findObjectOfType<ScrollRect>(), nullptr);
  EXPECT_NE(findObjectOfType<EventTrigger>(), nullptr);
  EXPECT_NE(MiniMap::active(), nullptr);
  EXPECT_EQ(MapEntity::all().size(), 3u);

  EventSystem* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  // Corners 0 and 2 are opposite each other, so their average is the middle. The object and its
  // `RectTransform` must exist, as neither pointer is tested.
  auto centre = [](const char* name) {
    auto c = GameObject::find(name)->getComponent<RectTransform>()->worldCorners();
    return Vector2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  };
  es->pointerDown(-1, centre("Button"));
  es->pointerUp(-1, centre("Button"));
  EXPECT_EQ(GameObject::find("Clicks")->getComponent<Text>()->text(), "Clicks: 1");

  auto* dd = findObjectOfType<Dropdown>();
  es->pointerDown(-1, centre("Dropdown"));
  es->pointerUp(-1, centre("Dropdown"));
  ASSERT_TRUE(dd->isExpanded());
  Vector2 third = centre("Dropdown");
  // Y grows upwards, so rows below are reached by subtracting 44 for each: from a centre at 500
  // the third row is at 368. Values count from 0, so that row is 2.
  third.y -= 44 * 3;  // the third row, below the dropdown
  es->pointerDown(-1, third);
  es->pointerUp(-1, third);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(dd->captionText()->text(), "Quality: High");
  eng.runFrames(2);
  EXPECT_EQ(logs.count(LogLevel::Error) + logs.count(LogLevel::Exception), 0);
  // Left open: the list goes away with the scene.
  es->pointerDown(-1, centre("Dropdown"));
  es->pointerUp(-1, centre("Dropdown"));
  EXPECT_TRUE(dd->isExpanded());
}
