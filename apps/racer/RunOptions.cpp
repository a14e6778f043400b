/*
 * Turns the program's arguments into a RunOptions value, or into one error text that says why they
 * were refused. parseRunOptions walks the arguments once, lets an option take the argument after
 * it as its value, and checks ranges on the spot; rules that span two options wait until the loop
 * is over. What this program does not read itself passes through unchanged in rest, though a word
 * starting with -- must be known to kOptions, the table that usage() prints as well. Numbers go
 * through readNumber, and --pref values through parsePrefArgument, which picks the type from the
 * way the value is written.
 */
#include "apps/racer/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace racer {
namespace {

// Who reads an option: this program, or the game and the platform layers
// (handed on in RunOptions::rest).
enum class Reader { Program, Game };

// A row here is enough to make a Game option known to readByGame. A Program option also needs its
// own branch in parseRunOptions: without one, a -- option is listed by usage() and still refused
// as unknown.
struct Option {
  const char* spelling;  // "--x", "--x VALUE" or "--x=VALUE"
  const char* what;
  Reader reader;
};

// Every option, this program's own first; usage() and the check for
// unknown options both come from it.
constexpr Option kOptions[] = {
    {"--headless", "no window and no sound device; the loop runs on a simulated clock", Reader::Program},
    {"--scene NAME", "start in this scene of the build list (default: the first)", Reader::Program},
    {"--frame-dt S", "simulated frame time in seconds, from 0.0001 to 1 (default 1/60)", Reader::Program},
    {"--frames N", "stop after N frames (up to 100000000)", Reader::Program},
    {"--seconds S", "stop after S seconds, at most 100000000 frames (headless default: 10)", Reader::Program},
    {"--seed N", "seed of the one random source, 0 to 18446744073709551615", Reader::Program},
    {"--data-dir DIR", "where the saved preferences live (default $XDG_DATA_HOME/racer)", Reader::Program},
    {"--pref KEY=VALUE", "write a saved preference before the first scene (repeatable)", Reader::Program},
    {"--report PATH|-", "write a JSON run report at exit (- for standard output)", Reader::Program},
    {"--script FILE", "play the actions of a script file as the run goes", Reader::Program},
    {"--log-level LEVEL", "what the console shows: error, warning or info", Reader::Program},
    {"--log-file PATH", "write every log entry with its time and level to PATH", Reader::Program},
    {"--fullscreen", "open the window full screen", Reader::Program},
    {"--screenshot PATH", "write one frame to PNG; with --headless no display is needed", Reader::Program},
    {"--at-frame N", "the frame --screenshot writes (default 1)", Reader::Program},
    {"--touch", "pose a touch screen: on-screen controls, the left button is a finger", Reader::Game},
    {"--device-memory=MB", "pose the device's system memory", Reader::Game},
    {"--graphics-memory=MB", "pose the device's graphics memory", Reader::Game},
    {"--processors=N", "pose the device's processor count", Reader::Game},
    {"--gpu=NAME", "pose the device's graphics device name", Reader::Game},
    {"--drive-test", "in \"Proving Ground\": drive every car and report its figures", Reader::Game},
    {"--autopilot", "in a track: the player's car drives itself; headless, the run ends with the race", Reader::Game},
    {"--remote-config=PATH", "read the remote configuration from a local JSON file", Reader::Game},
    {"-dq3=TIER", "pick the quality tier: low, mid, high, or auto to detect it", Reader::Game},
    {"-h, --help", "show this and exit", Reader::Program},
};

// Whether the game or the platform layers read this argument.
bool readByGame(std::string_view arg) {
  for (const Option& o : kOptions) {
    if (o.reader != Reader::Game) continue;
    const std::string_view spelling = o.spelling;
    // An option with '=' matches on everything up to and including that sign: --gpu=NAME accepts
    // --gpu=abc and --gpu= but not --gpu. An option without one has to match whole, so --touch=1
    // is unknown.
    const std::size_t eq = spelling.find('=');
    if (eq == std::string_view::npos ? arg == spelling : arg.substr(0, eq + 1) == spelling.substr(0, eq + 1))
      return true;
  }
  return false;
}

// A value as it is quoted in an error: long ones are cut.
std::string quoted(std::string_view v) {
  constexpr std::size_t kShown = 40;
  // A value of 40 bytes is quoted whole; one of 50 shows its first 40 and then the total, so a
  // huge argument cannot flood the message.
  if (v.size() <= kShown) return "'" + std::string(v) + "'";
  return "'" + std::string(v.substr(0, kShown)) + "...' (" + std::to_string(v.size()) + " characters)";
}

// False for the empty string, which all_of alone would call true; callers rely on that to turn
// down a lone sign or an exponent with no digits.
bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole decimal string, nothing left over. from_chars neither throws nor
// recurses, and reads any length.
template <class T>
std::errc readNumber(std::string_view s, T& out) {
  if (s.empty()) return std::errc::invalid_argument;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // from_chars stops at the first character it cannot use and still reports success, so 12x would
  // read as 12 without this test. out has been written by then, so callers must look at the result
  // first.
  if (ec == std::errc() && ptr != end) return std::errc::invalid_argument;
  return ec;
}

// from_chars reads a leading minus but not a plus.
std::string_view withoutPlus(std::string_view s) { return !s.empty() && s[0] == '+' ? s.substr(1) : s; }

// [-+]digits.digits with at least one digit, and an optional exponent.
bool isDecimal(std::string_view s) {
  // The sign goes first so that the whole part below is digits only; a second sign, as in +-1.5,
  // then fails isDigits.
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  const std::size_t exponent = s.find_first_of("eE");
  // With no exponent the position is npos, and substr takes the rest of the string.
  std::string_view mantissa = s.substr(0, exponent);
  const std::size_t point = mantissa.find('.');
  // The point is what makes a float: 1.5e3 passes, while 1e3 and 15 do not.
  if (point == std::string_view::npos) return false;
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction = mantissa.substr(point + 1);
  // 5. and .5 both pass, a bare point does not.
  if (whole.empty() && fraction.empty()) return false;
  if ((!whole.empty() && !isDigits(whole)) || (!fraction.empty() && !isDigits(fraction))) return false;
  if (exponent == std::string_view::npos) return true;
  std::string_view e = s.substr(exponent + 1);
  if (!e.empty() && (e[0] == '+' || e[0] == '-')) e.remove_prefix(1);
  return isDigits(e);
}

}  // namespace

const char* usage() {
  // Built on the first call and kept in a static, so the returned pointer stays valid after the
  // call.
  static const std::string text = [] {
    std::string t = "usage: racer [OPTION]...\n";
    for (const Option& o : kOptions) {
      std::string option = std::string("  ") + o.spelling;
      // Pads the left column to 25 characters, or to one space past a longer spelling: --headless
      // with its indent has 12 and gets 13 spaces.
      option.resize(std::max<std::size_t>(option.size() + 1, 25), ' ');
      t += option + o.what + "\n";
    }
    return t;
  }();
  return text.c_str();
}

const char* helpHint() { return "Run 'racer --help' for the options.\n"; }

bool parsePrefArgument(const std::string& keyValue, PrefArgument& out, std::string& error) {
  // Splits at the first '=', so a=b=c gives key a and text b=c, and a= gives an empty text. An
  // empty key is refused.
  const std::size_t eq = keyValue.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "--pref needs KEY=VALUE";
    return false;
  }
  // Resets a reused out, so that a number field which type does not select stays at zero.
  out = {};
  out.key = keyValue.substr(0, eq);
  out.text = keyValue.substr(eq + 1);
  // value and digits are views into out.text, which must not change until the function returns.
  const std::string_view value = out.text;
  const std::string_view digits = !value.empty() && (value[0] == '+' || value[0] == '-') ? value.substr(1) : value;
  // Digits alone settle on an integer before the range is known: 2147483648 is refused here and
  // does not fall through to float or text.
  if (isDigits(digits)) {
    if (readNumber(withoutPlus(value), out.intValue) != std::errc()) {
      error = "--pref " + quoted(out.key) + ": the integer " + quoted(value) + " is outside -2147483648 to 2147483647";
      return false;
    }
    out.type = PrefArgument::Type::Int;
    return true;
  }
  if (isDecimal(value)) {
    // Over- and underflow both come back as out of range: a value that
    // would be stored as something else is refused rather than rounded.
    if (readNumber(withoutPlus(value), out.floatValue) != std::errc() || !std::isfinite(out.floatValue)) {
      error = "--pref " + quoted(out.key) + ": the number " + quoted(value) + " is outside the range of a float";
      return false;
    }
    out.type = PrefArgument::Type::Float;
    return true;
  }
  // Whatever is left is text and cannot fail: 1e3, 1.2.3, a lone minus, the empty value.
  out.type = PrefArgument::Type::Text;
  return true;
}

// A repeated option overwrites its earlier value, except --pref, which adds to the list. --help
// does not stop the parse, so a bad argument after it is still refused.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  bool framesGiven = false;
  bool secondsGiven = false;
  // Kept outside the loop because the frame limit check after it quotes the value again.
  std::string secondsText;
  bool frameDtGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so --scene --headless asks for a scene
    // called --headless. Stepping i makes the loop pass over the value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto fail = [&](const std::string& why) {
      error = why;
      return std::nullopt;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--frame-dt") {
      if (!value(v)) return std::nullopt;
      // Written as negated comparisons so that NaN, which from_chars accepts, fails them; infinity
      // fails the upper bound.
      if (readNumber(v, o.frameDt) != std::errc() || !(o.frameDt >= RunOptions::kMinFrameDt) ||
          !(o.frameDt <= RunOptions::kMaxFrameDt))
        return fail("--frame-dt needs a number of seconds from 0.0001 to 1, not " + quoted(v));
      frameDtGiven = true;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      // A negative count is refused here, as -1 in this field already stands for no limit; 0 is
      // accepted.
      if (readNumber(v, o.frames) != std::errc() || o.frames < 0 || o.frames > RunOptions::kMaxFrames)
        return fail("--frames needs a whole number from 0 to 100000000, not " + quoted(v));
      framesGiven = true;
    } else if (a == "--seconds") {
      if (!value(secondsText)) return std::nullopt;
      // Only the value itself is checked here. Its length in frames has to wait, since --frame-dt
      // may still follow.
      if (readNumber(secondsText, o.seconds) != std::errc() || !std::isfinite(o.seconds) || o.seconds < 0)
        return fail("--seconds needs a finite number of seconds from 0, not " + quoted(secondsText));
      secondsGiven = true;
    } else if (a == "--seed") {
      // Read into a plain integer first, because o.seed is an optional that stays empty when no
      // seed is given. The type is unsigned, so from_chars turns down -1.
      std::uint64_t n = 0;
      if (!value(v)) return std::nullopt;
      if (readNumber(v, n) != std::errc())
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not " + quoted(v));
      o.seed = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      if (o.dataDir.empty()) return fail("--data-dir needs a folder, not an empty path");
    } else if (a == "--pref") {
      if (!value(v)) return std::nullopt;
      PrefArgument pref;
      // parsePrefArgument has already put the reason in error.
      if (!parsePrefArgument(v, pref, error)) return std::nullopt;
      o.prefs.push_back(std::move(pref));
    } else if (a == "--report") {
      if (!value(o.reportPath)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return std::nullopt;
      if (o.scriptPath.empty()) return fail("--script needs a file, not an empty path");
    } else if (a == "--log-level") {
      if (!value(v)) return std::nullopt;
      if (v == "error") o.consoleLevel = ConsoleLevel::Error;
      else if (v == "warning") o.consoleLevel = ConsoleLevel::Warning;
      else if (v == "info") o.consoleLevel = ConsoleLevel::Info;
      else return fail("--log-level needs error, warning or info, not " + quoted(v));
    } else if (a == "--log-file") {
      if (!value(o.logFile)) return std::nullopt;
      if (o.logFile.empty()) return fail("--log-file needs a path, not an empty one");
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return std::nullopt;
    } else if (a == "--at-frame") {
      if (!value(v)) return std::nullopt;
      if (readNumber(v, o.screenshotFrame) != std::errc() || o.screenshotFrame < 1 ||
          o.screenshotFrame > RunOptions::kMaxFrames)
        return fail("--at-frame needs a frame number from 1 to 100000000, not " + quoted(v));
    } else if (a.rfind("--", 0) == 0 && !readByGame(a)) {
      // rfind at position 0 is a starts-with test. Arguments without a leading -- are not checked:
      // -dq3=low, a bare word or an unknown single-dash option goes on to rest as it is.
      return fail("unknown option " + quoted(a));
    } else {
      o.rest.push_back(a);
    }
  }
  // Checked after the loop, so the order in which the two were given does not matter.
  if (framesGiven && secondsGiven) {
    error = "give --frames or --seconds, not both";
    return std::nullopt;
  }
  // Frames of the frame time, so that a long time at a short frame still ends.
  if (secondsGiven && o.seconds / o.frameDt > static_cast<double>(RunOptions::kMaxFrames)) {
    // At the default 1/60 s the limit is about 1666666 seconds; with --frame-dt 0.0001 it is
    // 10000.
    error = "--seconds " + quoted(secondsText) + " is more than 100000000 frames of " +
            (frameDtGiven ? "--frame-dt" : "the default frame time");
    return std::nullopt;
  }
  return o;
}

}  // namespace racer
