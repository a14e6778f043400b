#pragma once
// Command line of the racer program. The parser is a pure function of the
// arguments: it reads no file and touches no engine state, so anything
// (tests, a fuzzer) can call it on any argv.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace racer {

// --pref KEY=VALUE: an int when VALUE is an integer, a float when it has a
// decimal point, else text.
struct PrefArgument {
  enum class Type { Int, Float, Text };
  std::string key;
  Type type = Type::Text;
  std::int32_t intValue = 0;
  float floatValue = 0;
  std::string text;  // the value as given
};

enum class ConsoleLevel { Default, Info, Warning, Error };

struct RunOptions {
  // One run may not be longer than this many frames, so every run ends.
  static constexpr long long kMaxFrames = 100'000'000;
  static constexpr double kMinFrameDt = 1e-4;  // s
  static constexpr double kMaxFrameDt = 1;     // s

  bool headless = false;
  std::string scene;             // empty: the first scene of the build list
  double frameDt = 1.0 / 60.0;   // s, simulated clock (headless)
  long long frames = -1;         // -1: no frame limit
  double seconds = -1;           // -1: no time limit
  std::optional<std::uint64_t> seed;
  std::string dataDir;           // empty: the user's data directory
  std::vector<PrefArgument> prefs;  // in order
  std::string reportPath;        // "-" for standard output
  bool fullscreen = false;
  std::string screenshotPath;    // empty: none
  long long screenshotFrame = 1;  // --at-frame
  std::string scriptPath;        // empty: none
  ConsoleLevel consoleLevel = ConsoleLevel::Default;
  std::string logFile;           // empty: none
  std::vector<std::string> rest;  // everything else, for the game and the platform layers
  bool help = false;
};

// Parses the arguments after the program name. Errors are returned as text.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);

// Reads one --pref KEY=VALUE; false with the reason in error.
bool parsePrefArgument(const std::string& keyValue, PrefArgument& out, std::string& error);

const char* usage();
// The line printed under a refused command line.
const char* helpHint();

}  // namespace racer
