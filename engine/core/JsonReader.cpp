/*
 * Parses JSON text under size and nesting limits, then converts single values to C++ types with
 * checks. parseJson reports failure through its result, while the read overloads log a warning,
 * return false and leave the target untouched, which is how a member keeps its default.
 */
#include "engine/core/JsonReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Deepest nesting of objects and arrays, found without recursion so that a
// hostile document cannot exhaust the stack or memory before it is refused.
// Stops counting as soon as the limit is passed.
int nestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      // Brackets inside a string are text: ["[["] has depth 1.
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        // With a limit of 2, the text [[[[ returns 3 at the third bracket, which is enough for the
        // caller to refuse it.
        if (deepest > limit) return deepest;
        break;
      case ']':
      case '}':
        // Surplus closing brackets must not push the depth below zero and hide later nesting; the
        // parser reports the bad syntax.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

std::string shortDump(const nlohmann::json& v) {
  // The replace handler substitutes invalid UTF-8, where the default one would throw while a
  // warning is being built.
  std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // 37 bytes plus three dots make 40, so the result never exceeds the threshold.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

}  // namespace

// The size check comes first because it costs nothing and bounds the depth scan, which in turn
// must pass before the recursive structure is built. Text exactly at either limit is accepted, and
// out is null after every failure.
JsonResult parseJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits) {
  out = nullptr;
  if (text.size() > limits.maxBytes)
    return JsonResult::failure("JSON text of " + std::to_string(text.size()) +
                               " bytes is over the limit of " + std::to_string(limits.maxBytes));
  if (nestingDepth(text, limits.maxDepth) > limits.maxDepth)
    return JsonResult::failure("JSON text is nested deeper than the limit of " +
                               std::to_string(limits.maxDepth));
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    out = nullptr;
    return JsonResult::failure(std::string("Malformed JSON: ") + e.what());
  }
  return JsonResult::success();
}

void JsonFields::warnType(const std::string& path, const nlohmann::json& v, const char* expected) {
  log::warning("JSON member '" + path + "' should be " + expected + " but is " + v.type_name() + " " +
               shortDump(v) + "; keeping its default");
}

void JsonFields::warnRange(const std::string& path, const nlohmann::json& v, const char* type) {
  log::warning("JSON member '" + path + "' value " + shortDump(v) + " is out of range for " + type +
               "; keeping its default");
}

bool JsonFields::read(const nlohmann::json& v, bool& out, const std::string& path) {
  if (!v.is_boolean()) {
    warnType(path, v, "a boolean");
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool JsonFields::read(const nlohmann::json& v, int& out, const std::string& path) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Unsigned values must be tested first, since is_number_integer is also true for them:
  // 18446744073709551615 read as int64 would turn into -1 and pass the range check.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) {
      warnRange(path, v, "int");
      return false;
    }
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    // Negative integers arrive here; -2147483649 is one below the minimum and is refused.
    auto i = v.get<std::int64_t>();
    if (i < kMin || i > kMax) {
      warnRange(path, v, "int");
      return false;
    }
    out = static_cast<int>(i);
    return true;
  }
  if (v.is_number_float()) {
    // Whole numbers written as 3.0 or 1e3 are accepted; fractions are not ints.
    double d = v.get<double>();
    // The finite test keeps NaN, which differs from itself, from being reported as a fraction. So
    // 2.5 gets the type warning, and 3e9, whole but too large, gets the range warning below.
    if (std::isfinite(d) && std::trunc(d) != d) {
      warnType(path, v, "a whole number");
      return false;
    }
    // Must precede the cast, which is undefined for values an int cannot hold.
    if (!std::isfinite(d) || d < kMin || d > kMax) {
      warnRange(path, v, "int");
      return false;
    }
    out = static_cast<int>(d);
    return true;
  }
  warnType(path, v, "a number");
  return false;
}

// Integers are accepted too, though those beyond 2^53 may be rounded to the nearest double.
bool JsonFields::read(const nlohmann::json& v, double& out, const std::string& path) {
  if (!v.is_number()) {
    warnType(path, v, "a number");
    return false;
  }
  double d = v.get<double>();
  if (!std::isfinite(d)) {
    warnRange(path, v, "double");
    return false;
  }
  out = d;
  return true;
}

bool JsonFields::read(const nlohmann::json& v, float& out, const std::string& path) {
  if (!v.is_number()) {
    warnType(path, v, "a number");
    return false;
  }
  double d = v.get<double>();
  // Converting a double beyond float range is undefined, so it is refused.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
    warnRange(path, v, "float");
    return false;
  }
  // Precision may still be lost here: 0.1 becomes the nearest float, whereas 1e39 was refused
  // above.
  out = static_cast<float>(d);
  return true;
}

bool JsonFields::read(const nlohmann::json& v, std::string& out, const std::string& path) {
  if (!v.is_string()) {
    warnType(path, v, "a string");
    return false;
  }
  out = v.get_ref<const std::string&>();
  return true;
}

}  // namespace engine
