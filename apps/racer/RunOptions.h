#pragma once
// Command line of the racer program.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace racer {

struct RunOptions {
  bool headless = false;
  std::string scene;            // empty: the first scene of the build list
  float frameDt = 1.0f / 60.0f;  // s, simulated clock (headless)
  int frames = -1;              // -1: no frame limit
  float seconds = -1;           // -1: no time limit
  std::optional<unsigned long long> seed;
  std::string dataDir;          // empty: the user's data directory
  std::vector<std::pair<std::string, std::string>> prefs;  // --pref KEY=VALUE, in order
  std::string reportPath;       // "-" for standard output
  bool fullscreen = false;
  std::string screenshotPath;   // empty: none
  int screenshotFrame = 1;      // --at-frame
  std::vector<std::string> rest;  // everything else, for the game and the platform layers
  bool help = false;
};

// Parses the arguments after the program name. Errors are returned as text.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);

const char* usage();

}  // namespace racer
