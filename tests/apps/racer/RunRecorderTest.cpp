/*
 * Runs two small scenes with the recorder installed and compares its report with the expected
 * JSON. The recorder is given the preference store when it is created, so later writes are its own
 * to report. fillReport() has to run before the report is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "apps/racer/RunRecorder.h"
#include "engine/core/Engine.h"
#include "engine/prefs/SavedPrefs.h"

namespace Prefs = engine::SavedPrefs;

// Two scenes one after the other, and every kind of write in between.
TEST(RunRecorder, ScenesInOrderWithTheirTimesAndThePrefsWritten) {
  engine::EngineSettings settings;
  settings.frameDt = 0.25f;
  engine::Engine eng(settings);
  Prefs::setInt("Before", 1);  // before the recorder: not the run's
  eng.addModule(std::make_unique<racer::RunRecorder>(Prefs::store()));
  eng.scenes().registerScene("First", [](engine::Scene&) { Prefs::setInt("Coins", 10); });
  eng.scenes().registerScene("Second", [](engine::Scene&) {});
  eng.scenes().loadScene("First");
  // Four frames of 0.25 seconds end the first scene at 1.0, and two more end the second at 1.5.
  // These times are exact in binary, so they can be compared without a tolerance.
  eng.runFrames(4);
  Prefs::setFloat("Volume", 0.7f);
  Prefs::setString("PlayerName", "Ada");
  Prefs::setInt("Coins", 25);  // written again: its last value, in its first place
  Prefs::setString("Gone", "x");
  Prefs::deleteKey("Gone");
  eng.scenes().loadScene("Second");
  eng.runFrames(2);
  eng.fillReport();

  const nlohmann::json& r = eng.report();
  EXPECT_EQ(r["scenes"], nlohmann::json::parse(R"([
    {"name": "First", "buildIndex": 0, "start": 0.0, "end": 1.0, "startFrame": 1, "endFrame": 4},
    {"name": "Second", "buildIndex": 1, "start": 1.0, "end": 1.5, "startFrame": 5, "endFrame": 6}
  ])"));
  // Widened to double, 0.7f is about 0.69999999, so equality with 0.7 shows that floats are
  // reported by their short decimal form. A deleted key keeps its entry, with a null value.
  EXPECT_EQ(r["prefsWritten"], nlohmann::json::parse(R"([
    {"key": "Coins", "type": "int", "value": 25},
    {"key": "Volume", "type": "float", "value": 0.7},
    {"key": "PlayerName", "type": "string", "value": "Ada"},
    {"key": "Gone", "type": "deleted", "value": null}
  ])"));
}
