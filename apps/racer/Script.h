#pragma once
// A script of a run: actions a player would take, each at a moment of the
// run. One action a line, "TIMING: ACTION"; the README gives the format.
// Reading is a pure function of the text, so a bad script is refused, with
// every bad line named, before the run starts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace racer {

struct ScriptTiming {
  enum class Kind { GameTime, RealTime, Frame, Scene, Object };
  Kind kind = Kind::Frame;
  double seconds = 0;   // GameTime, RealTime
  long long frame = 0;  // Frame
  std::string name;     // Scene, Object
};

struct ScriptAction {
  enum class Kind { KeyDown, KeyUp, Press, Drag, Release, Type, Tilt, TiltOff, Screenshot, Quit };
  int line = 0;
  std::string source;  // the line as written, for the report and the log
  ScriptTiming timing;
  Kind kind = Kind::Quit;
  engine::KeyCode key = engine::KeyCode::None;  // KeyDown, KeyUp
  // Press, Drag, Release: the named object's centre, or a position in pixels
  // from the bottom-left corner when object is empty.
  std::string object;
  float x = 0, y = 0;
  bool touch = false;           // finger 0, else the left mouse button
  std::string text;             // Type (UTF-8; '\b' presses Backspace), Screenshot: the path
  float tilt[3] = {0, 0, 0};    // Tilt, in g
};

struct Script {
  std::string file;
  std::vector<ScriptAction> actions;
  bool takesScreenshots() const;
};

// Reads a script. On failure, error holds one "FILE:LINE: what" line per bad
// line.
std::optional<Script> parseScript(std::string_view text, const std::string& file, std::string& error);

}  // namespace racer
