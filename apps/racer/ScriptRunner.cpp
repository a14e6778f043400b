/*
 * Plays a parsed script into a running engine and keeps an outcome for each action. input() fires
 * the actions that are due, in script order, with next_ marking the first one not yet started;
 * run() carries one out and records when and in which scene. Screenshots take two steps: run()
 * asks the renderer for a capture, and frameEnd() writes it out. finish() and report() work from
 * next_ and failed_, so these have to stay in step with the outcomes.
 */
#include "apps/racer/ScriptRunner.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/input/InputModule.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace racer {
namespace {

constexpr double kTimeSlack = 1e-6;  // s: the clocks add floats up frame by frame
constexpr int kMouse = -1;           // the left button
constexpr int kFinger = 0;

double rounded(double s) { return std::round(s * 1e6) / 1e6; }

}  // namespace

// outcomes_ runs parallel to script_.actions, index for index, and is sized from it, so script_
// must be initialised first.
ScriptRunner::ScriptRunner(Script script) : script_(std::move(script)), outcomes_(script_.actions.size()) {}

// Tests a state, not an event: at frame 10 is still due at frame 12, and when scene NAME holds for
// as long as that scene is active. With the slack, at 2 fires once the clock reads 1.9999995.
bool ScriptRunner::due(const ScriptTiming& t) const {
  switch (t.kind) {
    case ScriptTiming::Kind::GameTime: return engine::Time::time() + kTimeSlack >= t.seconds;
    case ScriptTiming::Kind::RealTime: return engine::Time::realtimeSinceStartup() + kTimeSlack >= t.seconds;
    case ScriptTiming::Kind::Frame: return engine::Time::frameCount() >= t.frame;
    case ScriptTiming::Kind::Scene: return engine::sceneManager().activeSceneName() == t.name;
    case ScriptTiming::Kind::Object: return engine::GameObject::find(t.name) != nullptr;
  }
  return false;
}

// An action that is not yet due holds back the ones after it, even if their time has come: at 5
// followed by at 2 fires both at 5 seconds. Several can run in one call.
void ScriptRunner::input() {
  while (next_ < script_.actions.size() && due(script_.actions[next_].timing)) run(next_++);
}

bool ScriptRunner::pointerAt(const ScriptAction& a, float& x, float& y, std::string& why) const {
  if (a.object.empty()) {
    x = a.x;
    y = a.y;
    return true;
  }
  engine::GameObject* g = engine::GameObject::find(a.object);
  if (!g) {
    why = "no active object is named '" + a.object + "'";
    return false;
  }
  auto* rect = g->getComponent<engine::RectTransform>();
  if (!rect) {
    why = "'" + a.object + "' is not a UI object";
    return false;
  }
  // Brings the canvases up to date first, so that the corners belong to the current layout.
  engine::Canvas::forceUpdateCanvases();
  const auto c = rect->worldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 50) and (300, 90)
  // give (200, 70).
  x = (c[0].x + c[2].x) * 0.5f;
  y = (c[0].y + c[2].y) * 0.5f;
  return true;
}

void ScriptRunner::run(std::size_t index) {
  using Kind = ScriptAction::Kind;
  namespace Inject = engine::InputInjector;
  const ScriptAction& a = script_.actions[index];
  Outcome& o = outcomes_[index];
  // Filled in before the action is tried, so a failed one also reports its frame, times and scene.
  o.ran = true;
  o.frame = engine::Time::frameCount();
  o.time = engine::Time::time();
  o.realTime = engine::Time::realtimeSinceStartup();
  o.scene = engine::sceneManager().activeSceneName();

  std::string why;
  float x = 0, y = 0;
  const int pointer = a.touch ? kFinger : kMouse;
  switch (a.kind) {
    case Kind::KeyDown: Inject::keyDown(a.key); break;
    case Kind::KeyUp: Inject::keyUp(a.key); break;
    case Kind::Press:
    case Kind::Drag:
    case Kind::Release:
      // The object is looked up now, not when the script is read, so it need not exist before this
      // moment. A failure returns here and skips the info log at the end.
      if (!pointerAt(a, x, y, why)) return fail(index, why);
      if (a.kind == Kind::Press) Inject::pointerDown(pointer, {x, y});
      else if (a.kind == Kind::Drag) Inject::pointerMove(pointer, {x, y});
      else Inject::pointerUp(pointer, {x, y});
      break;
    case Kind::Type: {
      // A Backspace is a key press, as a keyboard sends it, between the texts around it.
      std::size_t from = 0;
      // Runs to i == size() so that the text after the last Backspace goes out too: ab\bc types
      // ab, presses Backspace, then types c.
      for (std::size_t i = 0; i <= a.text.size(); ++i) {
        if (i < a.text.size() && a.text[i] != '\b') continue;
        Inject::typeText(std::string_view(a.text).substr(from, i - from));
        if (i < a.text.size()) {
          Inject::keyDown(engine::KeyCode::Backspace);
          Inject::keyUp(engine::KeyCode::Backspace);
        }
        from = i + 1;
      }
      break;
    }
    case Kind::Tilt: Inject::setAcceleration({a.tilt[0], a.tilt[1], a.tilt[2]}); break;
    case Kind::TiltOff: Inject::clearAcceleration(); break;
    case Kind::Screenshot: {
      engine::Engine* eng = engine::Engine::current();
      auto* render = eng ? eng->module<engine::RenderModule>() : nullptr;
      if (!render || !render->hasGpu()) return fail(index, "this run draws no frames to take a screenshot of");
      render->requestCapture();
      // Only the index is kept; frameEnd() settles whether the action failed. Screenshots asked
      // for in the same frame share one captured image.
      shots_.push_back(index);
      return;  // logged once the frame is written
    }
    case Kind::Quit: engine::Application::quit(); break;
  }
  engine::log::info(script_.file + ":" + std::to_string(a.line) + ": " + a.source);
}

void ScriptRunner::frameEnd() {
  if (shots_.empty()) return;
  engine::Engine* eng = engine::Engine::current();
  auto* render = eng ? eng->module<engine::RenderModule>() : nullptr;
  for (std::size_t index : shots_) {
    const ScriptAction& a = script_.actions[index];
    if (!render || render->capturedFrame().empty()) {
      fail(index, "the frame could not be read back");
    } else if (!engine::writePng(a.text, render->capturedFrame())) {
      fail(index, "cannot write " + a.text);
    } else {
      engine::log::info(script_.file + ":" + std::to_string(a.line) + ": " + a.source);
    }
  }
  // Without this the next frame would write the same files again.
  shots_.clear();
}

// An action fails at most once, since run() returns after a failure and frameEnd() handles only
// those that run() left pending. failed_ therefore counts actions, not messages.
void ScriptRunner::fail(std::size_t index, const std::string& why) {
  outcomes_[index].error = why;
  ++failed_;
  const ScriptAction& a = script_.actions[index];
  engine::log::error(script_.file + ":" + std::to_string(a.line) + ": " + a.source + ": " + why);
}

int ScriptRunner::notReached() const { return static_cast<int>(script_.actions.size() - next_); }

bool ScriptRunner::finish() {
  // Everything from next_ on was never started, because actions run strictly in order.
  for (std::size_t i = next_; i < script_.actions.size(); ++i) {
    const ScriptAction& a = script_.actions[i];
    engine::log::error(script_.file + ":" + std::to_string(a.line) + ": " + a.source +
                       ": not reached before the run ended");
  }
  return failed_ == 0 && notReached() == 0;
}

void ScriptRunner::report(nlohmann::json& out) {
  nlohmann::json actions = nlohmann::json::array();
  for (std::size_t i = 0; i < script_.actions.size(); ++i) {
    const ScriptAction& a = script_.actions[i];
    const Outcome& o = outcomes_[i];
    nlohmann::json entry = {{"line", a.line}, {"action", a.source}};
    if (!o.ran) {
      entry["result"] = "not reached";
    } else {
      entry["frame"] = o.frame;
      entry["time"] = rounded(o.time);
      entry["realTime"] = rounded(o.realTime);
      entry["scene"] = o.scene;
      entry["result"] = o.error.empty() ? "done" : o.error;
    }
    actions.push_back(std::move(entry));
  }
  // next_ counts the started actions, failed ones included: of 5 actions with next_ at 4 and
  // failed_ at 1, done is 3 and notReached is 1.
  out["script"] = {{"file", script_.file},
                   {"actions", actions},
                   {"done", static_cast<int>(next_) - failed_},
                   {"failed", failed_},
                   {"notReached", notReached()}};
}

ScriptRunner* installScriptRunner(engine::Engine& engine, Script script) {
  // An input module that is already there means the runner comes second. That is only logged; the
  // runner is still added.
  if (engine.module<engine::InputModule>())
    engine::log::warning("The script runner comes after the input module: its input lands a frame late.");
  // The unique_ptr hands the runner over to the engine, so the caller must not delete the pointer
  // it gets back.
  return engine.addModule(std::make_unique<ScriptRunner>(std::move(script)));
}

}  // namespace racer
