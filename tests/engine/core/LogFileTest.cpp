#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
}  // namespace

// Every level reaches the file, whatever the console shows, with the run's
// clock: the same on every run of the simulated clock.
TEST(LogFile, EveryEntryWithTheRunClockAndItsLevel) {
  const std::filesystem::path file = std::filesystem::path(RACER_TEST_OUTPUT_DIR) / "log-file-test.log";
  std::filesystem::create_directories(file.parent_path());
  {
    std::ofstream old(file);
    old << "a line of an earlier run\n";
  }
  log::setConsoleEnabled(false);
  {
    EngineSettings settings;
    settings.frameDt = 0.25f;
    Engine eng(settings);
    ASSERT_TRUE(log::setFile(file.string()));
    log::info("before the first frame");
    eng.runFrames(2);
    log::warning("in frame two");
    log::error("with its object", GameObject::create("Lamp"));
    log::exception(std::string_view("thrown"));
    ASSERT_TRUE(log::setFile(""));
    log::info("after the file closed");
  }
  log::setConsoleEnabled(true);
  EXPECT_EQ(linesOf(file), (std::vector<std::string>{
                               "[0.000 s, frame 0] [info] before the first frame",
                               "[0.500 s, frame 2] [warning] in frame two",
                               "[0.500 s, frame 2] [error] with its object (Lamp)",
                               "[0.500 s, frame 2] [exception] thrown",
                           }));
}

TEST(LogFile, AFileThatCannotBeOpenedIsRefused) {
  // The folder must exist first: when this test runs alone, opening the
  // missing path would create a file in its place.
  const std::filesystem::path folder = std::filesystem::path(RACER_TEST_OUTPUT_DIR) / "log-file-folder";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(log::setFile("/nonexistent-folder/run.log"));
  EXPECT_FALSE(log::setFile(folder.string()));
  EXPECT_TRUE(log::setFile(""));
}
