/*
 * Reads a script text into a list of actions, or into a list of complaints. parseScript cuts the
 * text into lines, tokenize splits a line into words, quoted texts and colons, and a LineReader
 * consumes those tokens as timing, colon and action. A bad line does not stop the reading, so one
 * pass covers the whole text, but a single bad line refuses the script.
 */
#include "apps/racer/Script.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "engine/core/Utf8Text.h"
#include "engine/input/KeyNames.h"

namespace racer {
namespace {

// Equal to RunOptions::kMaxFrames, the longest run; the error text in timing() spells the number
// out too.
constexpr long long kLastFrame = 100'000'000;
constexpr int kErrorsShown = 20;

// quoted keeps a name such as "touch" or "12" apart from the keyword and the number, so both can
// serve as object names.
struct Token {
  std::string text;
  bool quoted = false;
};

// Words and "quoted strings" (with \", \\ and \b), up to a # outside quotes,
// where `used` ends. The colon after the timing is a token of its own.
bool tokenize(std::string_view line, std::vector<Token>& out, std::size_t& used, std::string& error) {
  // For example, at 2:press "Start Button" # go gives the tokens at, 2, :, press and Start Button,
  // with used at the offset of the #.
  std::size_t i = 0;
  used = line.size();
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      used = i;
      break;
    } else if (c == ':') {
      // A colon splits even in the middle of a word, so a name that holds one has to be quoted;
      // the same goes for # and blanks.
      out.push_back({":", false});
      ++i;
    } else if (c == '"') {
      Token t{"", true};
      for (++i;; ++i) {
        if (i >= line.size()) {
          error = "a quoted text has no closing \"";
          return false;
        }
        if (line[i] == '"') break;
        if (line[i] == '\\') {
          // Keeps the read of the escaped character below inside the line.
          if (i + 1 >= line.size()) {
            error = "a quoted text ends in \\";
            return false;
          }
          const char e = line[++i];
          if (e == '"' || e == '\\') t.text += e;
          else if (e == 'b') t.text += '\b';
          else {
            error = std::string("unknown escape \\") + e + " (use \\\", \\\\ or \\b)";
            return false;
          }
        } else {
          t.text += line[i];
        }
      }
      // i rests on the closing quote here. The token is kept even when its text is empty.
      ++i;
      out.push_back(std::move(t));
    } else {
      // line[i] is no delimiter at this point, so the word has at least one character and the loop
      // moves on.
      std::size_t end = line.find_first_of(" \t#:\"", i);
      if (end == std::string_view::npos) end = line.size();
      out.push_back({std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return true;
}

bool isWord(const Token& t, std::string_view word) { return !t.quoted && t.text == word; }

template <class T>
bool number(const Token& t, T& out) {
  if (t.quoted || t.text.empty()) return false;
  const char* begin = t.text.data();
  const char* end = begin + t.text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts inf and nan for floating types.
    if (!std::isfinite(out)) return false;
  }
  // The whole token must be used up: 3s is no number, though out already holds 3.
  return ec == std::errc() && ptr == end;
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = engine::utf8::sequenceLength(s, i);
    // A length of 0 marks a bad sequence; adding it would also leave the loop on the same byte for
    // ever.
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Reads one line's tokens through the shared cursor at_, so timing(), colon() and action() have to
// be called in that order, each only after the one before succeeded. The reader owns the tokens,
// which keeps the pointers from peek() and next() valid; the error string belongs to the caller.
class LineReader {
 public:
  LineReader(std::vector<Token> tokens, std::string& error) : tokens_(std::move(tokens)), error_(error) {}

  bool timing(ScriptTiming& t) {
    const Token* first = next();
    if (!first) return fail("the line needs a timing: at, at frame or when");
    if (isWord(*first, "at")) {
      const Token* what = next();
      if (what && isWord(*what, "frame")) {
        const Token* n = next();
        if (!n || !number(*n, t.frame) || t.frame < 1 || t.frame > kLastFrame)
          return fail("at frame needs a frame number from 1 to 100000000");
        t.kind = ScriptTiming::Kind::Frame;
        return true;
      }
      if (!what || !number(*what, t.seconds) || t.seconds < 0)
        return fail("at needs a number of seconds from 0, or frame N");
      t.kind = ScriptTiming::Kind::GameTime;
      // real is optional: at 3 waits on game time, at 3 real on the real-time clock.
      if (peek() && isWord(*peek(), "real")) {
        next();
        t.kind = ScriptTiming::Kind::RealTime;
      }
      return true;
    }
    if (isWord(*first, "when")) {
      const Token* what = next();
      if (!what || !(isWord(*what, "scene") || isWord(*what, "object")))
        return fail("when needs scene NAME or object NAME");
      t.kind = what->text == "scene" ? ScriptTiming::Kind::Scene : ScriptTiming::Kind::Object;
      return name(t.name, "when " + what->text);
    }
    return fail("unknown timing '" + first->text + "' (at, at frame or when)");
  }

  bool colon() {
    const Token* t = next();
    if (!t || !isWord(*t, ":")) return fail("a ':' goes between the timing and the action");
    return true;
  }

  bool action(ScriptAction& a) {
    using Kind = ScriptAction::Kind;
    const Token* verb = next();
    if (!verb) return fail("the line needs an action after ':'");
    // A quoted verb becomes empty here and so ends in the unknown-action branch.
    const std::string v = verb->quoted ? std::string() : verb->text;
    if (v == "key") {
      const Token* dir = next();
      if (!dir || !(isWord(*dir, "down") || isWord(*dir, "up"))) return fail("key needs down or up");
      a.kind = dir->text == "down" ? Kind::KeyDown : Kind::KeyUp;
      const Token* key = next();
      if (!key) return fail("key " + dir->text + " needs a key name");
      const auto code = engine::keyCodeFromName(key->text);
      if (!code) return fail("unknown key '" + key->text + "' (Escape, UpArrow, Space, A, Alpha1, F1, ...)");
      a.key = *code;
    } else if (v == "press" || v == "drag" || v == "release") {
      a.kind = v == "press" ? Kind::Press : v == "drag" ? Kind::Drag : Kind::Release;
      if (!target(a, v)) return false;
      // Without either word touch stays false, which means the mouse. Each line decides for
      // itself, so a finger's drag and release have to say touch again.
      if (peek() && (isWord(*peek(), "touch") || isWord(*peek(), "mouse"))) a.touch = next()->text == "touch";
    } else if (v == "type") {
      a.kind = Kind::Type;
      if (!name(a.text, "type")) return false;
      if (!validUtf8(a.text)) return fail("type needs UTF-8 text");
    } else if (v == "tilt") {
      if (peek() && isWord(*peek(), "off")) {
        next();
        a.kind = Kind::TiltOff;
      } else {
        a.kind = Kind::Tilt;
        for (float& g : a.tilt) {
          const Token* n = next();
          if (!n || !number(*n, g)) return fail("tilt needs X Y Z in g, or off");
        }
      }
    } else if (v == "screenshot") {
      a.kind = Kind::Screenshot;
      // This fail() replaces the message that name() may have left.
      if (!name(a.text, "screenshot") || a.text.empty()) return fail("screenshot needs a file");
    } else if (v == "quit") {
      a.kind = Kind::Quit;
    } else {
      return fail("unknown action '" + verb->text + "' (key, press, drag, release, type, tilt, screenshot, quit)");
    }
    // Catches names with blanks left unquoted: press Start Button takes Start as the object and
    // stops at Button.
    if (const Token* extra = next()) return fail("unexpected '" + extra->text + "' after the action");
    return true;
  }

 private:
  const Token* peek() const { return at_ < tokens_.size() ? &tokens_[at_] : nullptr; }
  const Token* next() { return at_ < tokens_.size() ? &tokens_[at_++] : nullptr; }
  bool fail(std::string why) {
    error_ = std::move(why);
    return false;
  }
  bool name(std::string& out, const std::string& what) {
    const Token* t = next();
    // An unquoted colon here means that the name was left out, as in when scene: quit.
    if (!t || isWord(*t, ":")) return fail(what + " needs a name (a word or \"quoted\")");
    out = t->text;
    return true;
  }
  // NAME, or X Y.
  bool target(ScriptAction& a, const std::string& what) {
    const Token* first = next();
    if (!first || isWord(*first, ":")) return fail(what + " needs an object name or X Y");
    float x = 0, y = 0;
    // Two numbers make a position, otherwise the first token is a name: press 100 200 is a point,
    // press 7 an object called 7. x and y are locals because number() can write to them and still
    // fail.
    if (number(*first, x) && peek() && number(*peek(), y)) {
      next();
      a.x = x;
      a.y = y;
      return true;
    }
    a.object = first->text;
    if (a.object.empty()) return fail(what + " needs an object name or X Y");
    return true;
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  std::string& error_;
};

}  // namespace

bool Script::takesScreenshots() const {
  for (const ScriptAction& a : actions)
    if (a.kind == ScriptAction::Kind::Screenshot) return true;
  return false;
}

std::optional<Script> parseScript(std::string_view text, const std::string& file, std::string& error) {
  Script script;
  script.file = file;
  error.clear();
  int bad = 0;
  int lineNumber = 0;
  // The last line ends at text.size(), which puts start one past it and ends the loop. An empty
  // text counts as one blank line and gives a script without actions.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Drops the CR of a CRLF line end, which tokenize would take as part of a word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string why;
    std::vector<Token> tokens;
    std::size_t used = 0;
    bool ok = tokenize(line, tokens, used, why);
    if (ok && tokens.empty()) continue;  // blank or a comment
    ScriptAction a;
    a.line = lineNumber;
    if (ok) {
      LineReader reader(std::move(tokens), why);
      ok = reader.timing(a.timing) && reader.colon() && reader.action(a);
    }
    if (!ok) {
      // bad goes on counting past the limit, for the summary after the loop.
      if (++bad <= kErrorsShown) error += file + ":" + std::to_string(lineNumber) + ": " + why + "\n";
      continue;
    }
    const std::string_view written = line.substr(0, used);
    const std::size_t first = written.find_first_not_of(" \t");
    const std::size_t last = written.find_last_not_of(" \t");
    // Neither search can fail, since the line gave at least one token. An indented at 2: quit #
    // bye is kept as at 2: quit.
    a.source = std::string(written.substr(first, last - first + 1));
    script.actions.push_back(std::move(a));
  }
  if (bad > kErrorsShown) error += file + ": " + std::to_string(bad - kErrorsShown) + " more bad lines\n";
  if (bad) return std::nullopt;
  return script;
}

}  // namespace racer
