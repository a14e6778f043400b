/*
 * Plays through the garage menu as a user would: the fixture builds the scene on an engine with
 * input, audio and UI, and the tests click widgets by name and check texts, saved values and scene
 * changes. Every test begins as a first start, with the name screen open, so those about other
 * buttons press OK before anything else. Clicks go straight to the event system and act at once,
 * whereas injected keys and scene loads need frames to pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/garage_scene/GarageScene.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/garage/MainUtility.h"

using engine::GameObject;
namespace Prefs = engine::SavedPrefs;

namespace {

class GarageSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done before the scene is loaded, so the menu starts from in-memory values and not from what
    // an earlier run saved.
    Prefs::openInMemory();
    engine::InputInjector::reset();
    engine::Application::clearQuitRequest();
    engine::installInput(eng);
    engine::installAudio(eng, true);
    engine::installUi(eng);
    eng.scenes().registerScene(content::kGarageSceneName, content::buildGarageScene);
    // An empty scene under the name that Play loads is enough to see the switch happen.
    eng.scenes().registerScene("Proving Ground", [](engine::Scene&) {});
    eng.scenes().loadScene(content::kGarageSceneName);
    eng.runFrames(2);
    menu = engine::findObjectOfType<game::MainUtility>();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    engine::InputInjector::reset();
    engine::Application::clearQuitRequest();
    // Opens the store afresh so that a name saved by one test does not reach the next.
    Prefs::openInMemory();
  }

  // Presses and releases the left button over the middle of a widget.
  void click(engine::GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->activeInHierarchy()) << widget->name();
    // Brings the layout up to date first; a widget that was only just shown could still have old
    // corners and the click would miss it.
    engine::Canvas::forceUpdateCanvases();
    const auto corners = widget->getComponent<engine::RectTransform>()->worldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (0, 0) and (100,
    // 40) give (50, 20).
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->pointerDown(-1, centre);
    events->pointerUp(-1, centre);
  }
  // Objects by exact name, inactive ones included.
  static GameObject* named(const std::string& name) {
    GameObject* found = nullptr;
    for (GameObject* root : engine::Engine::current()->activeScene().roots()) {
      root->visit(true, [&](const GameObject& g) {
        // Returning false carries the search on and true ends it, so the first match wins.
        if (g.name() != name) return false;
        found = const_cast<GameObject*>(&g);
        return true;
      });
      if (found) break;
    }
    return found;
  }

  engine::Engine eng;
  // Belongs to the garage scene and must not be used once another scene has replaced it.
  game::MainUtility* menu = nullptr;
};

}  // namespace

TEST_F(GarageSceneTest, FirstStartAsksForTheNameAndShowsTheCoins) {
  EXPECT_EQ(menu->CoinTextTotalScores->text(), "1.4k");
  EXPECT_EQ(menu->playerNameDisplay->text(), "Player");
  ASSERT_TRUE(named("nameScreen")->activeSelf());

  // The field starts with the default name; the player erases it first.
  click(named("Name Input"));
  // One Backspace for each of the six letters of "Player".
  for (int i = 0; i < 6; ++i) engine::EventSystem::current()->pressKey(engine::KeyCode::Backspace);
  // The blanks around the name are there to be trimmed; "Ace" is what must be saved and shown.
  engine::EventSystem::current()->typeText("  Ace ");
  click(named("OK"));
  EXPECT_EQ(Prefs::getString("PlayerName"), "Ace");
  EXPECT_EQ(Prefs::getInt("PlayerNameEntered"), 3);
  EXPECT_FALSE(named("nameScreen")->activeSelf());
  EXPECT_EQ(menu->playerNameDisplay->text(), "Ace");
}

TEST_F(GarageSceneTest, ExitMenuOpensFromItsButtonAndEscapeAndQuits) {
  click(named("OK"));
  GameObject* exitMenu = named("exitMenu");
  click(named("Quit"));
  EXPECT_TRUE(exitMenu->activeSelf());
  click(named("No"));
  EXPECT_FALSE(exitMenu->activeSelf());

  engine::InputInjector::tapKey(engine::KeyCode::Escape);
  // The injected key is noticed only when the engine runs, so frames have to pass before the menu
  // can open.
  eng.runFrames(3);
  ASSERT_TRUE(exitMenu->activeSelf());
  // Escape may only open the menu; quitting takes the click on Yes.
  EXPECT_FALSE(engine::Application::quitRequested());
  click(named("Yes"));
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(GarageSceneTest, PlayLoadsTheProvingGroundInTheBackground) {
  click(named("OK"));
  click(named("Play"));
  EXPECT_TRUE(named("Loading")->activeSelf());
  // The load is spread over kAsyncLoadFrames frames; the two extra leave room for it to begin and
  // for the new scene to become active.
  eng.runFrames(engine::SceneManager::kAsyncLoadFrames + 2);
  EXPECT_EQ(eng.scenes().activeSceneName(), "Proving Ground");
  // The static reference must no longer lead to the menu that went away with its scene.
  EXPECT_FALSE(game::MainUtility::instance);
}
