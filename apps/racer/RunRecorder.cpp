/*
 * Keeps two logs while the engine calls in: one visit per loaded scene, and the latest write per
 * preference key. The constructor hooks a listener into the PrefStore, the scene callbacks open
 * and close visits, and report() turns both logs into JSON. The store must stay alive until
 * shutdown() has taken the listener out.
 */
#include "apps/racer/RunRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"

namespace racer {
namespace {
// Microseconds are plenty for a report and read better than a float's digits.
double seconds(double s) { return std::round(s * 1e6) / 1e6; }

// A float as its shortest text reads, so a stored 0.7f reports as 0.7.
double shortest(float f) {
  // Widening 0.7f gives 0.699999988, but its shortest text is 0.7, which reads back as the double
  // 0.7.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, f).ptr;
  double d = f;
  std::from_chars(text, end, d);
  return d;
}
}  // namespace

RunRecorder::RunRecorder(engine::PrefStore& prefs) : prefs_(&prefs) {
  prefs_->setWriteListener([this](std::string_view key, const engine::PrefStore::Value* value) {
    auto it = std::find_if(writes_.begin(), writes_.end(), [&](const Write& w) { return w.key == key; });
    // A key keeps the place of its first write; later writes replace only its type and value.
    if (it == writes_.end()) it = writes_.insert(writes_.end(), Write{std::string(key), {}, {}});
    if (!value) {
      it->type = "deleted";
      it->value = nullptr;
    } else if (const auto* i = std::get_if<std::int32_t>(value)) {
      it->type = "int";
      it->value = *i;
    } else if (const auto* f = std::get_if<float>(value)) {
      it->type = "float";
      it->value = shortest(*f);
    } else {
      it->type = "string";
      it->value = std::get<std::string>(*value);
    }
  });
}

RunRecorder::~RunRecorder() { shutdown(); }

void RunRecorder::shutdown() {
  // The listener captures this, so it must be gone before the recorder is. The null pointer turns
  // a second call, from the destructor, into a no-op.
  if (prefs_) prefs_->setWriteListener({});
  prefs_ = nullptr;
}

// A load happens at the start of a frame, before its clock moves on.
void RunRecorder::sceneLoaded(engine::Scene& scene) {
  // The +1 names the frame about to begin: a swap with the count at 100 ends one scene at 100 and
  // starts the next at 101.
  scenes_.push_back({scene.name(), scene.buildIndex(), engine::Time::unscaledTime(), -1,
                     engine::Time::frameCount() + 1, 0});
}

void RunRecorder::sceneUnloading(engine::Scene&) {
  if (scenes_.empty() || scenes_.back().end >= 0) return;  // the engine's first, empty scene
  scenes_.back().end = engine::Time::unscaledTime();
  scenes_.back().endFrame = engine::Time::frameCount();
}

void RunRecorder::report(nlohmann::json& out) {
  // Starts as an array so that a run with no scenes reports [] and not null.
  nlohmann::json scenes = nlohmann::json::array();
  for (const Visit& v : scenes_) {
    // An open visit reports the current clock and stays open.
    const bool active = v.end < 0;
    scenes.push_back({{"name", v.name},
                      {"buildIndex", v.buildIndex},
                      {"start", seconds(v.start)},
                      {"end", seconds(active ? engine::Time::unscaledTime() : v.end)},
                      {"startFrame", v.startFrame},
                      {"endFrame", active ? engine::Time::frameCount() : v.endFrame}});
  }
  out["scenes"] = scenes;
  nlohmann::json writes = nlohmann::json::array();
  for (const Write& w : writes_) writes.push_back({{"key", w.key}, {"type", w.type}, {"value", w.value}});
  out["prefsWritten"] = writes;
}

}  // namespace racer
