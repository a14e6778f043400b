// The racer program: the windowed game by default, --headless for simulation.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>

#include "apps/racer/RunOptions.h"
#include "content/registry/Registry.h"
#include "engine/audio/AudioModule.h"
#include "engine/ui/UiModule.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/RenderModule.h"

namespace {

// An integer when VALUE is one, a float when it has a decimal point, else text.
void writePref(const std::string& key, const std::string& value) {
  static const std::regex integer("^[-+]?[0-9]+$");
  static const std::regex decimal("^[-+]?[0-9]*\\.[0-9]+([eE][-+]?[0-9]+)?$|^[-+]?[0-9]+\\.[0-9]*$");
  if (std::regex_match(value, integer)) {
    try {
      engine::SavedPrefs::setInt(key, std::stoi(value));
      return;
    } catch (...) {
      // out of int range: keep it as text
    }
  } else if (std::regex_match(value, decimal)) {
    engine::SavedPrefs::setFloat(key, std::stof(value));
    return;
  }
  engine::SavedPrefs::setString(key, value);
}

nlohmann::json buildReport(engine::Engine& eng, double wallSeconds) {
  eng.fillReport();
  nlohmann::json r = eng.report();
  r["scene"] = eng.scenes().activeSceneName();
  r["frames"] = engine::Time::frameCount();
  r["simulatedSeconds"] = engine::Time::unscaledTime();
  r["wallSeconds"] = wallSeconds;
  r["log"] = {{"info", engine::log::count(engine::LogLevel::Info)},
              {"warning", engine::log::count(engine::LogLevel::Warning)},
              {"error", engine::log::count(engine::LogLevel::Error)},
              {"exception", engine::log::count(engine::LogLevel::Exception)}};
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  args = engine::Device::applyOverrides(args);
  std::string error;
  auto parsed = racer::parseRunOptions(args, error);
  if (!parsed) {
    std::fprintf(stderr, "racer: %s\n%s", error.c_str(), racer::usage());
    return 2;
  }
  racer::RunOptions opt = *parsed;
  if (opt.help) {
    std::fputs(racer::usage(), stdout);
    return 0;
  }
  std::vector<std::string> gameArgs{argv[0]};
  gameArgs.insert(gameArgs.end(), opt.rest.begin(), opt.rest.end());
  engine::Application::setCommandLineArgs(gameArgs);
  if (opt.seed) engine::Random::seed(*opt.seed);

  engine::SavedPrefs::open(opt.dataDir.empty() ? engine::SavedPrefs::defaultPath()
                                                : engine::SavedPrefs::pathInDataDir(opt.dataDir));
  for (const auto& [k, v] : opt.prefs) writePref(k, v);

  engine::EngineSettings settings;
  settings.headless = opt.headless;
  settings.simulatedClock = opt.headless;
  settings.frameDt = opt.frameDt;
  engine::Engine eng(settings);
  if (opt.headless) engine::log::setConsoleLevel(engine::LogLevel::Warning);
  engine::installAudio(eng, opt.headless);
  engine::RenderOptions render;
  render.headless = opt.headless;
  render.fullscreen = opt.fullscreen;
  render.screenshotPath = opt.screenshotPath;
  render.screenshotFrame = opt.screenshotFrame;
  // Without a frame or time limit a screenshot run ends with its picture.
  render.quitAfterScreenshot = opt.frames < 0 && opt.seconds < 0;
  render.touch = engine::Device::facts().hasTouchScreen;
  std::string renderError;
  if (!engine::installRender(eng, render, &renderError)) {
    std::fprintf(stderr, "racer: %s; run `racer --headless` to play without a display\n", renderError.c_str());
    return 1;
  }
  engine::installUi(eng);

  content::registerScenes(eng.scenes());
  if (eng.scenes().sceneCount() == 0) {
    std::fprintf(stderr, "racer: no scenes are registered\n");
    return 1;
  }
  if (!opt.scene.empty()) {
    if (!eng.scenes().loadScene(opt.scene)) {
      std::fprintf(stderr, "racer: no scene named '%s'\n", opt.scene.c_str());
      return 2;
    }
  } else {
    eng.scenes().loadScene(0);
  }

  auto wallStart = std::chrono::steady_clock::now();
  if (opt.frames >= 0) {
    eng.runFrames(opt.frames);
  } else if (opt.seconds >= 0) {
    eng.runSeconds(opt.seconds);
  } else if (opt.headless) {
    eng.runSeconds(10.0f);
  } else {
    eng.run();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  // An orderly quit keeps what the game saved.
  engine::SavedPrefs::flush();

  if (!opt.reportPath.empty()) {
    nlohmann::json report = buildReport(eng, wall);
    if (opt.reportPath == "-") {
      std::cout << report.dump(2) << "\n";
    } else {
      std::ofstream out(opt.reportPath);
      if (!out) {
        std::fprintf(stderr, "racer: cannot write the report to %s\n", opt.reportPath.c_str());
        return 1;
      }
      out << report.dump(2) << "\n";
    }
  }
  return 0;
}
