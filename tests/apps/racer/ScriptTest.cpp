/*
 * Checks the script parser alone, without an engine: each line is a timing, a colon and an action,
 * and becomes one ScriptAction. Good lines are compared field by field, including those that must
 * keep their defaults. Bad lines must refuse the whole script, with errors that give the file and
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/racer/Script.h"

using racer::parseScript;
using racer::ScriptAction;
using racer::ScriptTiming;
using Kind = ScriptAction::Kind;
using When = ScriptTiming::Kind;

namespace {
// Parses a script that must hold exactly one action. On failure it records the error and returns
// an empty action, so the caller's loop can go on to its other cases.
ScriptAction one(const std::string& line) {
  std::string err;
  auto s = parseScript(line, "s.txt", err);
  EXPECT_TRUE(s) << line << ": " << err;
  if (!s || s->actions.size() != 1) {
    ADD_FAILURE() << line;
    return {};
  }
  return s->actions[0];
}
}  // namespace

TEST(Script, EachTiming) {
  struct Case {
    const char* line;
    When kind;
    double seconds;
    long long frame;
    const char* name;
  };
  // Fields that a timing does not use stay at 0 or empty. Seconds may be 0, unlike frame numbers,
  // and a space before the colon is allowed.
  const Case cases[] = {
      {"at 2.5: quit", When::GameTime, 2.5, 0, ""},
      {"at 0 : quit", When::GameTime, 0, 0, ""},
      {"at 3 real: quit", When::RealTime, 3, 0, ""},
      {"at frame 120: quit", When::Frame, 0, 120, ""},
      {"when scene \"Proving Ground\": quit", When::Scene, 0, 0, "Proving Ground"},
      {"when scene Garage: quit", When::Scene, 0, 0, "Garage"},
      {"when object \"Name Input\": quit", When::Object, 0, 0, "Name Input"},
  };
  for (const Case& c : cases) {
    const ScriptAction a = one(c.line);
    EXPECT_EQ(a.timing.kind, c.kind) << c.line;
    EXPECT_DOUBLE_EQ(a.timing.seconds, c.seconds) << c.line;
    EXPECT_EQ(a.timing.frame, c.frame) << c.line;
    EXPECT_EQ(a.timing.name, c.name) << c.line;
  }
}

TEST(Script, EachAction) {
  struct Case {
    const char* line;
    Kind kind;
    engine::KeyCode key;
    const char* object;
    float x, y;
    bool touch;
    const char* text;
  };
  using engine::KeyCode;
  // Key names ignore case, as "escape" shows. Quotes decide how a target is read: "100" in quotes
  // is an object's name, while bare 10 20 is a position. The pointer is the mouse unless touch is
  // given. The escaped text is two backspaces, Zo, a quote, a backslash and ë.
  const Case cases[] = {
      {"at 1: key down UpArrow", Kind::KeyDown, KeyCode::UpArrow, "", 0, 0, false, ""},
      {"at 1: key up escape", Kind::KeyUp, KeyCode::Escape, "", 0, 0, false, ""},
      {"at 1: press \"Resume\"", Kind::Press, KeyCode::None, "Resume", 0, 0, false, ""},
      {"at 1: press OK touch", Kind::Press, KeyCode::None, "OK", 0, 0, true, ""},
      {"at 1: drag 640.5 360", Kind::Drag, KeyCode::None, "", 640.5f, 360, false, ""},
      {"at 1: release 10 20 mouse", Kind::Release, KeyCode::None, "", 10, 20, false, ""},
      {"at 1: release \"100\"", Kind::Release, KeyCode::None, "100", 0, 0, false, ""},
      {"at 1: type \"\\b\\bZo\\\"\\\\ë\"", Kind::Type, KeyCode::None, "", 0, 0, false, "\b\bZo\"\\ë"},
      {"at 1: type Ada", Kind::Type, KeyCode::None, "", 0, 0, false, "Ada"},
      {"at 1: tilt 0.5 0 -0.85", Kind::Tilt, KeyCode::None, "", 0, 0, false, ""},
      {"at 1: tilt off", Kind::TiltOff, KeyCode::None, "", 0, 0, false, ""},
      {"at 1: screenshot \"out/a b.png\"", Kind::Screenshot, KeyCode::None, "", 0, 0, false, "out/a b.png"},
      {"at 1: quit", Kind::Quit, KeyCode::None, "", 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    const ScriptAction a = one(c.line);
    EXPECT_EQ(a.kind, c.kind) << c.line;
    EXPECT_EQ(a.key, c.key) << c.line;
    EXPECT_EQ(a.object, c.object) << c.line;
    EXPECT_FLOAT_EQ(a.x, c.x) << c.line;
    EXPECT_FLOAT_EQ(a.y, c.y) << c.line;
    EXPECT_EQ(a.touch, c.touch) << c.line;
    EXPECT_EQ(a.text, c.text) << c.line;
    // The line is kept as written, for logs and reports.
    EXPECT_EQ(a.source, c.line);
  }
  // The table has no column for the tilt values, so they are checked here.
  const ScriptAction tilt = one("at 1: tilt 0.5 0 -0.85");
  EXPECT_FLOAT_EQ(tilt.tilt[0], 0.5f);
  EXPECT_FLOAT_EQ(tilt.tilt[2], -0.85f);
}

TEST(Script, CommentsBlankLinesAndLineNumbers) {
  std::string err;
  auto s = parseScript("# a drive\n\n  at frame 2: key down W   # throttle\r\nat frame 9: quit", "s.txt", err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->actions.size(), 2u);
  EXPECT_EQ(s->actions[0].line, 3);
  EXPECT_EQ(s->actions[0].source, "at frame 2: key down W");
  EXPECT_EQ(s->actions[1].line, 4);
  EXPECT_FALSE(s->takesScreenshots());
  // An empty script is valid and simply has no actions.
  EXPECT_TRUE(parseScript("", "s.txt", err));
}

// Each bad line is named with its file and line; the script is refused whole.
TEST(Script, BadLinesAreRefusedWithTheirLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The edges here are close to valid lines: "Up" is not a key though "UpArrow" is, \n is not an
  // escape though \b is, and inf and nan are not taken as numbers. A word left over after a
  // complete action is an error too.
  const Case cases[] = {
      {"quit", "unknown timing 'quit'"},
      {"at: quit", "at needs a number"},
      {"at -1: quit", "at needs a number"},
      {"at inf: quit", "at needs a number"},
      {"at 2 quit", "':'"},
      {"at frame 0: quit", "from 1"},
      {"at frame 1.5: quit", "at frame needs"},
      {"when: quit", "when needs scene NAME or object NAME"},
      {"when scene: quit", "when scene needs a name"},
      {"at 1:", "needs an action"},
      {"at 1: jump", "unknown action 'jump'"},
      {"at 1: key down", "needs a key name"},
      {"at 1: key down Up", "unknown key 'Up'"},
      {"at 1: key sideways A", "key needs down or up"},
      {"at 1: press", "press needs an object name or X Y"},
      {"at 1: press \"OK\" twice", "unexpected 'twice'"},
      {"at 1: type", "type needs a name"},
      {"at 1: type \"\xff\"", "UTF-8"},
      {"at 1: type \"open", "no closing"},
      {"at 1: type \"a\\n\"", "unknown escape"},
      {"at 1: tilt 1 2", "tilt needs X Y Z"},
      {"at 1: tilt 1 2 nan", "tilt needs X Y Z"},
      {"at 1: screenshot", "screenshot needs"},
      {"at 1: quit now", "unexpected 'now'"},
  };
  for (const Case& c : cases) {
    std::string err;
    const std::string text = std::string("at 0: quit\n") + c.line + "\n";
    EXPECT_FALSE(parseScript(text, "drive.txt", err)) << c.line;
    EXPECT_NE(err.find("drive.txt:2: "), std::string::npos) << c.line << ": " << err;
    EXPECT_NE(err.find(c.error), std::string::npos) << c.line << ": " << err;
  }
  // Every bad line at once.
  std::string err;
  EXPECT_FALSE(parseScript("at 1: jump\nat 2: quit\nsoon: quit\n", "s.txt", err));
  EXPECT_EQ(err, "s.txt:1: unknown action 'jump' (key, press, drag, release, type, tilt, screenshot, quit)\n"
                 "s.txt:3: unknown timing 'soon' (at, at frame or when)\n");
}
