// The racer program: the windowed game by default, --headless for simulation.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "apps/racer/RunOptions.h"
#include "apps/racer/RunRecorder.h"
#include "apps/racer/RunReport.h"
#include "apps/racer/Script.h"
#include "apps/racer/ScriptRunner.h"
#include "apps/racer/StartupReport.h"
#include "apps/racer/TierReport.h"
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

// The setter must match the argument's type, since each type has its own value field and only that
// one is read here.
void writePref(const racer::PrefArgument& pref) {
  switch (pref.type) {
    case racer::PrefArgument::Type::Int: engine::SavedPrefs::setInt(pref.key, pref.intValue); break;
    case racer::PrefArgument::Type::Float: engine::SavedPrefs::setFloat(pref.key, pref.floatValue); break;
    case racer::PrefArgument::Type::Text: engine::SavedPrefs::setString(pref.key, pref.text); break;
  }
}

// Works on a copy of the engine's report, taken after fillReport() so the modules' parts are in
// it. The keys set here replace any of the same name.
nlohmann::json buildReport(engine::Engine& eng, double wallSeconds) {
  eng.fillReport();
  nlohmann::json r = eng.report();
  r["scene"] = eng.scenes().activeSceneName();
  r["startup"] = racer::startupReport();
  r["frames"] = engine::Time::frameCount();
  r["simulatedSeconds"] = engine::Time::unscaledTime();
  r["wallSeconds"] = wallSeconds;
  r["log"] = {{"info", engine::log::count(engine::LogLevel::Info)},
              {"warning", engine::log::count(engine::LogLevel::Warning)},
              {"error", engine::log::count(engine::LogLevel::Error)},
              {"exception", engine::log::count(engine::LogLevel::Exception)}};
  return r;
}

// Read in full before the run, so a bad script never starts it.
std::optional<racer::Script> readScript(const std::string& path) {
  // Binary mode hands the parser the bytes as they are in the file, with no newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "racer: cannot read the script %s\n", path.c_str());
    return std::nullopt;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string errors;
  auto script = racer::parseScript(text, path, errors);
  // The parser's messages are printed through "%s", so a percent sign quoted from the script is
  // not taken as a format.
  if (!script) std::fprintf(stderr, "%s", errors.c_str());
  return script;
}

}  // namespace

// Exit status: 0 for a good run or for help, 2 for a bad argument, script or scene name, 1 when
// something fails while setting up, running or writing results. The order of the set-up steps
// matters, as later ones read what earlier ones put in place.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = racer::parseRunOptions(args, error);
  if (!parsed) {
    std::fprintf(stderr, "racer: %s\n%s", error.c_str(), racer::helpHint());
    return 2;
  }
  racer::RunOptions opt = *parsed;
  if (opt.help) {
    std::fputs(racer::usage(), stdout);
    return 0;
  }

  std::optional<racer::Script> script;
  if (!opt.scriptPath.empty()) {
    script = readScript(opt.scriptPath);
    if (!script) return 2;
  }

  if (!opt.logFile.empty() && !engine::log::setFile(opt.logFile)) {
    std::fprintf(stderr, "racer: cannot write the log to %s\n", opt.logFile.c_str());
    return 1;
  }

  // A level asked for on the command line holds in both modes. Without one, a headless run shows
  // warnings and up, while a windowed run keeps the logger's own level.
  switch (opt.consoleLevel) {
    case racer::ConsoleLevel::Default:
      if (opt.headless) engine::log::setConsoleLevel(engine::LogLevel::Warning);
      break;
    case racer::ConsoleLevel::Info: engine::log::setConsoleLevel(engine::LogLevel::Info); break;
    case racer::ConsoleLevel::Warning: engine::log::setConsoleLevel(engine::LogLevel::Warning); break;
    case racer::ConsoleLevel::Error: engine::log::setConsoleLevel(engine::LogLevel::Error); break;
  }

  // Device facts, arguments, seed and preferences are the engine's, so it comes first.
  engine::EngineSettings settings;
  settings.headless = opt.headless;
  settings.simulatedClock = opt.headless;
  settings.frameDt = static_cast<float>(opt.frameDt);
  engine::Engine eng(settings);
  // Ahead of the input module, so what the script does reaches the game in its frame.
  racer::ScriptRunner* runner = script ? racer::installScriptRunner(eng, std::move(*script)) : nullptr;
  // The game sees only the arguments that applyOverrides() hands back. This also has to come
  // before the touch setting below is read from the device facts.
  opt.rest = engine::Device::applyOverrides(opt.rest);
  // The program name goes first, as in an ordinary argument list, so the game's own arguments
  // start at index 1.
  std::vector<std::string> gameArgs{argv[0]};
  gameArgs.insert(gameArgs.end(), opt.rest.begin(), opt.rest.end());
  engine::Application::setCommandLineArgs(gameArgs);
  // Seeded before any scene loads, so random draws made while loading follow the seed too.
  if (opt.seed) engine::Random::seed(*opt.seed);

  // The store has to be open before the preferences from the command line are written and before
  // the recorder is given it.
  engine::SavedPrefs::open(opt.dataDir.empty() ? engine::SavedPrefs::defaultPath()
                                                : engine::SavedPrefs::pathInDataDir(opt.dataDir));
  for (const racer::PrefArgument& pref : opt.prefs) writePref(pref);
  // From here on, what the game writes is the run's.
  eng.addModule(std::make_unique<racer::RunRecorder>(engine::SavedPrefs::store()));
  eng.addModule(std::make_unique<racer::TierRecorder>());

  engine::installAudio(eng, opt.headless);
  engine::RenderOptions render;
  render.headless = opt.headless;
  render.fullscreen = opt.fullscreen;
  render.screenshotPath = opt.screenshotPath;
  render.screenshotFrame = static_cast<int>(opt.screenshotFrame);
  // Without a frame or time limit a screenshot run ends with its picture.
  render.quitAfterScreenshot = opt.frames < 0 && opt.seconds < 0;
  // The script was moved into the runner, so the runner is asked; without a script it is null and
  // no read-back is requested on its account.
  render.readsBack = runner && runner->takesScreenshots();
  render.touch = engine::Device::facts().hasTouchScreen;
  std::string renderError;
  engine::RenderModule* renderModule = engine::installRender(eng, render, &renderError);
  if (!renderModule) {
    std::fprintf(stderr, "racer: %s; run `racer --headless` to play without a display\n", renderError.c_str());
    return 1;
  }
  engine::installUi(eng);

  content::registerScenes(eng.scenes());
  if (eng.scenes().sceneCount() == 0) {
    std::fprintf(stderr, "racer: no scenes are registered\n");
    return 1;
  }
  // A scene named on the command line must exist; with no name, the first registered scene is
  // loaded, which the count check above guarantees is there.
  if (!opt.scene.empty()) {
    if (!eng.scenes().loadScene(opt.scene)) {
      std::fprintf(stderr, "racer: no scene named '%s'\n", opt.scene.c_str());
      return 2;
    }
  } else {
    eng.scenes().loadScene(0);
  }

  // A steady clock, so a change of the system time during the run can't distort the measured
  // duration.
  auto wallStart = std::chrono::steady_clock::now();
  // The first limit that is set wins, and a negative value means not set: 600 frames together with
  // 5 seconds runs 600 frames, and 0 frames is a limit too. Without limits, a headless run gets 10
  // seconds, so it does not go on for ever, and a windowed one runs until it quits.
  if (opt.frames >= 0) {
    eng.runFrames(static_cast<int>(opt.frames));
  } else if (opt.seconds >= 0) {
    eng.runSeconds(static_cast<float>(opt.seconds));
  } else if (opt.headless) {
    eng.runSeconds(10.0f);
  } else {
    eng.run();
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  // An orderly quit keeps what the game saved.
  engine::SavedPrefs::flush();
  // Called before the report is built, so the actions it logs as never reached are in the report's
  // log counts.
  const bool scriptDone = !runner || runner->finish();

  // The report is written before the script and screenshot checks, so a run that fails them still
  // leaves its report.
  int status = 0;
  if (!opt.reportPath.empty()) {
    const std::string report = racer::reportText(buildReport(eng, wall));
    if (opt.reportPath == "-") {
      std::cout << report;
    } else {
      std::ofstream out(opt.reportPath);
      // Testing the stream after the write also catches a file that could not be opened.
      if (!(out << report)) {
        std::fprintf(stderr, "racer: cannot write the report to %s\n", opt.reportPath.c_str());
        status = 1;
      }
    }
  }
  // Only a runner can make this false, so it is not null here.
  if (!scriptDone) {
    std::fprintf(stderr, "racer: the script %s did not run to its end: %d failed, %d not reached\n",
                 opt.scriptPath.c_str(), runner->failed(), runner->notReached());
    status = 1;
  }
  // Asking for a picture and not getting one fails the run, for instance when a frame limit ends
  // it before the picture's frame.
  if (!opt.screenshotPath.empty() && !renderModule->screenshotSaved()) {
    std::fprintf(stderr, "racer: the screenshot of frame %lld was not written\n", opt.screenshotFrame);
    status = 1;
  }
  return status;
}
