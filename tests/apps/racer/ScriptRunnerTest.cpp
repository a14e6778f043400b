/*
 * Plays scripts against a small live UI scene and checks both sides: the report and log the runner
 * writes, and what game code sees of the input. start() parses the text, installs the runner,
 * input and UI, and loads a menu whose Watcher notes input by frame number. Because the runner
 * feeds the engine's own input, a button click or typed text comes out only if the whole chain
 * from script to UI works.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/racer/Script.h"
#include "apps/racer/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

using engine::GameObject;
using engine::Input::acceleration;

namespace {

// What the game saw, frame by frame.
struct Seen {
  // Frame numbers in which the game saw the event, so a repeated or late one shows up.
  std::vector<int> escapeDown, escapeUp, touches;
  engine::Vector2 touchAt;
  engine::Vector3 tiltAt10, tiltAt12;
  int clicks = 0;
  int clickFrame = 0;
};

// Reads input as a game component would, once per frame. Frames 10 and 12 are those in which the
// script below sets the tilt and turns it off.
class Watcher : public engine::Component {
 public:
  Seen* seen = nullptr;
  void update() override {
    const int f = engine::Time::frameCount();
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) seen->escapeDown.push_back(f);
    if (engine::Input::getKeyUp(engine::KeyCode::Escape)) seen->escapeUp.push_back(f);
    if (engine::Input::touchCount() > 0) {
      seen->touches.push_back(f);
      seen->touchAt = engine::Input::getTouch(0).position;
    }
    if (f == 10) seen->tiltAt10 = acceleration();
    if (f == 12) seen->tiltAt12 = acceleration();
  }
};

// Makes a 200 by 80 box. The menu puts "Go" at x -300 and "Field" at 300, so they cover -400 to
// -200 and 200 to 400, and a press on one cannot land on the other.
GameObject* box(const std::string& name, GameObject* parent, engine::Vector2 position) {
  GameObject* g = engine::createUiObject(name, parent);
  auto* rt = g->getComponent<engine::RectTransform>();
  rt->setSizeDelta({200, 80});
  rt->setAnchoredPosition(position);
  g->addComponent<engine::Image>();
  return g;
}

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // Static, because it supplies the initializer of eng while the fixture is still being
  // constructed.
  static engine::EngineSettings settings() {
    engine::EngineSettings s;
    s.frameDt = 0.1f;
    return s;
  }
  void start(const std::string& text) {
    std::string err;
    auto script = racer::parseScript(text, "t.txt", err);
    ASSERT_TRUE(script) << err;
    // Installed ahead of input and UI; the tests expect an action's effect in the very frame in
    // which it runs.
    runner = racer::installScriptRunner(eng, std::move(*script));
    engine::installInput(eng);
    engine::installUi(eng);
    eng.scenes().registerScene("Menu", [this](engine::Scene&) { buildMenu(); });
    eng.scenes().registerScene("Other", [](engine::Scene&) {});
    eng.scenes().loadScene("Menu");
  }
  void buildMenu() {
    GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
    GameObject::create("Watcher")->addComponent<Watcher>()->seen = &seen;
    // A plain object without a RectTransform, for the press that fails on something that is not
    // UI.
    GameObject::create("Lamp");
    GameObject* canvas = engine::createUiObject("Canvas", nullptr);
    canvas->addComponent<engine::Canvas>();
    GameObject* go = box("Go", canvas, {-300, 0});
    go->addComponent<engine::Button>()->onClick.addPersistentListener([this] {
      ++seen.clicks;
      seen.clickFrame = engine::Time::frameCount();
    });
    GameObject* fieldObject = box("Field", canvas, {300, 0});
    field = fieldObject->addComponent<engine::InputField>();
    GameObject* typed = engine::createUiObject("Typed", fieldObject);
    field->setTextComponent(typed->addComponent<engine::Text>());
    // Exists but is inactive, so a press by name must not find it.
    box("Hidden", canvas, {0, 200})->setActive(false);
  }
  nlohmann::json script() {
    // The report is filled on request, so this comes before each read.
    eng.fillReport();
    return eng.report()["script"];
  }

  engine::Engine eng{settings()};
  engine::LogCapture log;
  racer::ScriptRunner* runner = nullptr;
  engine::InputField* field = nullptr;
  Seen seen;
};

}  // namespace

// Every action and timing once, at half game speed so the two clocks part:
// the frame each ran in, or why it failed.
TEST_F(ScriptRunnerTest, EachActionAtItsTimingAsTheGameSeesIt) {
  start(R"(# every action and timing once
at frame 2: key down Escape
at frame 3: key up Escape
at 0.25: press Go
at 0.25: release Go
at 0.7 real: press 100 120 touch
at frame 8: drag 110 130 touch
at frame 8: release 110 130 touch
when object Field: press Field
at frame 8: release Field
at frame 9: type "Ab\bc"
at frame 10: tilt 0 0.5 -0.5
at frame 11: press Nowhere
at frame 11: press Hidden
at frame 11: press Lamp
at frame 11: screenshot shot.png
at frame 12: tilt off
when scene Other: quit
at frame 40: key down A
)");
  // A frame now takes 0.1 real seconds but 0.05 game seconds. "at 0.25" therefore falls in frame
  // 5, after 0.5 real seconds, while "at 0.7 real" falls in frame 7.
  engine::Time::setTimeScale(0.5f);
  eng.runFrames(15);
  // Meets the condition of the quit action, which runs in frame 16. The engine stops there, so
  // only one of the ten frames asked for next is run.
  eng.scenes().loadScene("Other");
  eng.runFrames(10);
  EXPECT_EQ(engine::Time::frameCount(), 16);
  EXPECT_TRUE(engine::Application::quitRequested());
  // False, because some actions failed and one was never reached.
  EXPECT_FALSE(runner->finish());

  struct Expect {
    int line;
    int frame;  // 0: not reached
    const char* result;
  };
  const Expect expected[] = {
      {2, 2, "done"},  {3, 3, "done"},   {4, 5, "done"},   {5, 5, "done"},
      {6, 7, "done"},  {7, 8, "done"},   {8, 8, "done"},   {9, 8, "done"},
      {10, 8, "done"}, {11, 9, "done"},  {12, 10, "done"},
      {13, 11, "no active object is named 'Nowhere'"},
      {14, 11, "no active object is named 'Hidden'"},
      {15, 11, "'Lamp' is not a UI object"},
      {16, 11, "this run draws no frames to take a screenshot of"},
      {17, 12, "done"}, {18, 16, "done"}, {19, 0, "not reached"},
  };
  const nlohmann::json report = script();
  ASSERT_EQ(report["actions"].size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const nlohmann::json& a = report["actions"][i];
    EXPECT_EQ(a["line"], expected[i].line);
    EXPECT_EQ(a["result"], expected[i].result) << a.dump();
    if (expected[i].frame) {
      EXPECT_EQ(a["frame"], expected[i].frame) << a.dump();
    }
  }
  EXPECT_EQ(report["actions"][2]["time"], 0.25);
  EXPECT_EQ(report["actions"][2]["realTime"], 0.5);
  EXPECT_EQ(report["actions"][4]["realTime"], 0.7);
  EXPECT_EQ(report["actions"][16]["scene"], "Other");
  EXPECT_EQ(report["file"], "t.txt");
  EXPECT_EQ(report["done"], 13);
  EXPECT_EQ(report["failed"], 4);
  EXPECT_EQ(report["notReached"], 1);

  // What the game saw.
  EXPECT_EQ(seen.escapeDown, std::vector<int>{2});
  EXPECT_EQ(seen.escapeUp, std::vector<int>{3});
  EXPECT_EQ(seen.clicks, 1);
  EXPECT_EQ(seen.clickFrame, 5);
  // The touch is lifted in frame 8 but still counts in that frame, at the position it was dragged
  // to.
  EXPECT_EQ(seen.touches, (std::vector<int>{7, 8}));
  EXPECT_EQ(seen.touchAt, engine::Vector2(110, 130));
  EXPECT_EQ(seen.tiltAt10, engine::Vector3(0, 0.5f, -0.5f));
  // Turning the tilt off brings back the reading of a device lying flat and still.
  EXPECT_EQ(seen.tiltAt12, engine::Vector3(0, 0, -1));
  EXPECT_EQ(log.count(engine::LogLevel::Error, "t.txt:13: at frame 11: press Nowhere: no active object"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "t.txt:19: at frame 40: key down A: not reached"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Info, "t.txt:2: at frame 2: key down Escape"), 1);
}

TEST_F(ScriptRunnerTest, TextGoesToTheFocusedFieldWithBackspacesInPlace) {
  // The press and release focus the field before the text arrives in the same frame. "Ab", a
  // backspace and "c" leave "Ac"; in the next frame a backspace and "é" leave "Aé".
  start("at frame 2: press Field\nat frame 2: release Field\nat frame 2: type \"Ab\\bc\"\n"
        "at frame 3: type \"\\bé\"\n");
  eng.runFrames(3);
  EXPECT_TRUE(runner->finish());
  EXPECT_EQ(field->text(), "Aé");
}
