#include "apps/racer/RunOptions.h"

#include <cstdlib>

namespace racer {
namespace {
bool toFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == '\0';
}
bool toInt(const std::string& s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && end && *end == '\0';
}
}  // namespace

const char* usage() {
  return "usage: racer [--headless] [--scene NAME] [--frame-dt S] [--frames N | --seconds S]\n"
         "             [--seed N] [--data-dir DIR] [--pref KEY=VALUE]... [--report PATH|-]\n"
         "             [--fullscreen] [--screenshot PATH.png [--at-frame N]]\n";
}

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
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
      if (!toFloat(v, o.frameDt) || !(o.frameDt > 0) || o.frameDt > 1) {
        error = "--frame-dt needs a number of seconds in (0, 1]";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      if (!toInt(v, n) || n < 0 || n > 100000000) {
        error = "--frames needs a whole number";
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      if (!toFloat(v, o.seconds) || !(o.seconds >= 0)) {
        error = "--seconds needs a number";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      if (!toInt(v, n) || n < 0) {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--pref") {
      if (!value(v)) return std::nullopt;
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--pref needs KEY=VALUE";
        return std::nullopt;
      }
      o.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--report") {
      if (!value(o.reportPath)) return std::nullopt;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return std::nullopt;
    } else if (a == "--at-frame") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      if (!toInt(v, n) || n < 1 || n > 100000000) {
        error = "--at-frame needs a frame number from 1";
        return std::nullopt;
      }
      o.screenshotFrame = static_cast<int>(n);
    } else {
      o.rest.push_back(a);
    }
  }
  if (o.frames >= 0 && o.seconds >= 0) {
    error = "give --frames or --seconds, not both";
    return std::nullopt;
  }
  return o;
}

}  // namespace racer
