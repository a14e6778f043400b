/*
 * Tests reading JSON text into plain records and writing them back. A record lists its members in
 * describe(), and both readJson and writeJson work from that list. Problems come in two grades:
 * text that is malformed, over a limit or not an object fails with an error and leaves the record
 * alone, while a member of the wrong type only logs a warning naming its path. The tables run each
 * case against a record with known defaults, so members that should not change are checked too.
 */
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Log.h"

using engine::JsonFields;
using engine::JsonLimits;
using engine::LogCapture;
using engine::LogLevel;

namespace {

struct Placement {
  bool enabled = true;
  std::string android;
  std::string ios;

  // The names given here are the JSON names, used for both directions. A member not listed would
  // be neither read nor written.
  void describe(JsonFields& f) {
    f.field("enabled", enabled);
    f.field("android", android);
    f.field("ios", ios);
  }
  bool operator==(const Placement&) const = default;
};

// Most defaults are neither zero nor empty, so a member that kept its default can be told from one
// that was reset.
struct Config {
  int version = 1;
  bool ads_enabled = true;
  float scale = 1.5f;
  double ratio = 0.25;
  std::string name = "none";
  std::optional<Placement> banner_main;
  Placement fixed;
  std::vector<int> numbers{7};
  std::vector<Placement> list;
  std::vector<std::string> tags;

  void describe(JsonFields& f) {
    f.field("version", version);
    f.field("ads_enabled", ads_enabled);
    f.field("scale", scale);
    f.field("ratio", ratio);
    f.field("name", name);
    f.field("banner_main", banner_main);
    f.field("fixed", fixed);
    f.field("numbers", numbers);
    f.field("list", list);
    f.field("tags", tags);
  }
  bool operator==(const Config&) const = default;
};

struct ReadCase {
  const char* name;
  const char* json;
  std::function<void(Config&)> expect;  // changes from the defaults
  std::vector<const char*> warned;      // members named by one warning each
};

// For cases where the whole record must stay at its defaults.
void none(Config&) {}

TEST(JsonReader, FillsRecordsByExactName) {
  const ReadCase cases[] = {
      {"empty object", "{}", none, {}},
      {"every member",
       R"({"version": 4, "ads_enabled": false, "scale": 2, "ratio": -1.5e-3, "name": "ads",
           "banner_main": {"enabled": false, "android": "ca-1"}, "fixed": {"ios": "i"},
           "numbers": [1, 2, 3], "list": [{"android": "a"}, {"enabled": false}], "tags": ["x", ""]})",
       [](Config& c) {
         c.version = 4;
         c.ads_enabled = false;
         // A whole number in the text is accepted for a float member.
         c.scale = 2.0f;
         c.ratio = -1.5e-3;
         c.name = "ads";
         c.banner_main = Placement{false, "ca-1", ""};
         c.fixed.ios = "i";
         c.numbers = {1, 2, 3};
         // Members missing from an array element take the element type's defaults, so the first
         // one is still enabled.
         c.list = {Placement{true, "a", ""}, Placement{false, "", ""}};
         c.tags = {"x", ""};
       },
       {}},
      {"names are case and space exact", R"({"Version": 5, "ads_Enabled": false, "name ": "x"})",
       none, {}},
      {"unknown members ignored", R"({"extra": {"deep": [1, {"x": null}]}, "version": 2})",
       [](Config& c) { c.version = 2; }, {}},
      {"empty arrays replace defaults", R"({"numbers": []})", [](Config& c) { c.numbers.clear(); }, {}},
      {"null optional stays empty", R"({"banner_main": null})", none, {}},
      {"duplicate member: last wins", R"({"version": 2, "version": 3})",
       [](Config& c) { c.version = 3; }, {}},
      {"string for int", R"({"version": "2"})", none, {"'version'"}},
      {"number for bool", R"({"ads_enabled": 0})", none, {"'ads_enabled'"}},
      {"string for float", R"({"scale": "big"})", none, {"'scale'"}},
      {"null for double", R"({"ratio": null})", none, {"'ratio'"}},
      {"number for string", R"({"name": 5})", none, {"'name'"}},
      {"array for record", R"({"banner_main": [], "fixed": true})", none,
       {"'banner_main'", "'fixed'"}},
      {"object for array", R"({"numbers": {"0": 1}, "tags": "x"})", none, {"'numbers'", "'tags'"}},
      {"nested member of wrong type",
       R"({"banner_main": {"enabled": "no", "android": "id"}})",
       [](Config& c) { c.banner_main = Placement{true, "id", ""}; }, {"'banner_main.enabled'"}},
      {"array element of wrong type", R"({"numbers": [1, "two", 3], "list": [{"ios": 1}, 4]})",
       [](Config& c) {
         // A bad element keeps its place with a default value, so the elements after it do not
         // shift: "two" becomes 0 and the 4 in the list becomes a default Placement.
         c.numbers = {1, 0, 3};
         c.list = {Placement{}, Placement{}};
       },
       {"'numbers[1]'", "'list[0].ios'", "'list[1]'"}},
      {"each bad member warns once", R"({"version": "x", "name": 1, "scale": 3})",
       [](Config& c) { c.scale = 3.0f; }, {"'version'", "'name'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    Config got;
    auto result = engine::readJson(c.json, got);
    // Members of the wrong type do not make the read fail; they show only as warnings.
    EXPECT_TRUE(result) << result.error;
    Config expected;
    c.expect(expected);
    EXPECT_TRUE(got == expected);
    // The total and the check by name together rule out any extra warning. The quotes in the names
    // matter: 'banner_main' does not match a warning about 'banner_main.enabled'.
    EXPECT_EQ(capture.count(LogLevel::Warning), static_cast<int>(c.warned.size()));
    for (const char* member : c.warned) EXPECT_EQ(capture.count(LogLevel::Warning, member), 1) << member;
  }
}

struct NumberCase {
  const char* json;
  int version;  // 1 (the default) when refused
  bool warned;
};

TEST(JsonReader, IntsAcceptOnlyWholeNumbersInRange) {
  // What counts is the value, not the spelling: 3.0 and 1e3 are whole and accepted, 2.5 is not.
  // 2147483648 is one past the largest int and must be refused, not wrapped to a negative number.
  const NumberCase cases[] = {
      {"2147483647", 2147483647, false},
      {"-2147483648", std::numeric_limits<int>::min(), false},
      {"2147483648", 1, true},
      {"-2147483649", 1, true},
      {"18446744073709551615", 1, true},
      {"99999999999999999999999", 1, true},
      {"3.0", 3, false},
      {"1e3", 1000, false},
      {"-0.0", 0, false},
      {"2.5", 1, true},
      {"1e300", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture capture;
    Config got;
    EXPECT_TRUE(engine::readJson(std::string(R"({"version": )") + c.json + "}", got));
    EXPECT_EQ(got.version, c.version);
    EXPECT_EQ(capture.count(LogLevel::Warning, "'version'"), c.warned ? 1 : 0);
  }
}

TEST(JsonReader, FloatsOutOfRangeKeepTheirDefault) {
  LogCapture capture;
  Config got;
  // 1e39 is beyond the largest float, about 3.4e38, and would become infinity; 1e300 still fits a
  // double.
  EXPECT_TRUE(engine::readJson(R"({"scale": 1e39, "ratio": 1e300})", got));
  EXPECT_EQ(got.scale, 1.5f);
  EXPECT_EQ(got.ratio, 1e300);
  EXPECT_EQ(capture.count(LogLevel::Warning, "'scale'"), 1);
}

// The outer object counts as one level, so nested(3) gives {"a":[[]]}. The depth must be at least
// 1, since depth - 1 is used as a string length.
std::string nested(int depth) { return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}"; }

struct ErrorCase {
  const char* name;
  std::string json;
  JsonLimits limits;
  const char* error;  // part of the error text; nullptr when the text is accepted
};

TEST(JsonReader, RefusesBadTextWithAnError) {
  // The embedded NUL case passes its length, 12, because a string made from the bare literal would
  // end at the NUL. The huge nesting case raises maxBytes so that its 500,000 brackets pass the
  // size check and meet the depth check. The text {"version": 2} is 14 bytes, which is allowed at
  // a limit of 14 and refused at 13.
  const ErrorCase cases[] = {
      {"empty text", "", {}, "Malformed"},
      {"unclosed object", "{", {}, "Malformed"},
      {"trailing comma", R"({"version": 1,})", {}, "Malformed"},
      {"bad literal", R"({"ads_enabled": tru})", {}, "Malformed"},
      {"text after the document", "{} x", {}, "Malformed"},
      {"invalid UTF-8", "{\"name\": \"\xff\"}", {}, "Malformed"},
      {"number beyond double", R"({"ratio": 1e400})", {}, "overflow"},
      {"embedded NUL", std::string("{\"name\": 1\0}", 12), {}, "Malformed"},
      {"array document", "[1, 2]", {}, "not an object"},
      {"number document", "42", {}, "not an object"},
      {"at the depth limit", nested(32), {}, nullptr},
      {"over the depth limit", nested(33), {}, "nested deeper"},
      {"huge nesting", std::string(500000, '['), {.maxBytes = 1 << 20}, "nested deeper"},
      {"brackets in strings do not nest", R"({"name": "[[[[[[[[\"{{{{{{{{"})", {.maxDepth = 2}, nullptr},
      {"at the size limit", R"({"version": 2})", {.maxBytes = 14}, nullptr},
      {"over the size limit", R"({"version": 2})", {.maxBytes = 13}, "over the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Config got;
    engine::JsonResult result;
    // Errors come back in the result; even broken or very deep text must not throw.
    EXPECT_NO_THROW(result = engine::readJson(c.json, got, c.limits));
    if (!c.error) {
      EXPECT_TRUE(result) << result.error;
      continue;
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    // A refused text leaves the record untouched, including members that stood before the error.
    EXPECT_TRUE(got == Config{});
  }
}

TEST(JsonReader, ParseJsonGivesTheDocument) {
  nlohmann::json doc;
  ASSERT_TRUE(engine::parseJson(R"([1, {"a": "b"}])", doc));
  EXPECT_EQ(doc[1]["a"], "b");
  EXPECT_FALSE(engine::parseJson("[1,", doc));
  // The document from the earlier successful parse must not survive a failed one.
  EXPECT_TRUE(doc.is_null());
}

TEST(JsonReader, WrittenRecordsReadBack) {
  Config original;
  original.version = -3;
  original.ads_enabled = false;
  // Neither 0.1f nor 1.0 / 3.0 is exact in binary, so the writer must give enough digits for the
  // same value to come back.
  original.scale = 0.1f;
  original.ratio = 1.0 / 3.0;
  original.name = "quote \" and ключ";
  original.fixed.android = "a";
  original.numbers = {};
  original.list = {Placement{false, "x", "y"}};
  original.tags = {"t"};

  std::string text = engine::writeJson(original);
  EXPECT_EQ(text.find("banner_main"), std::string::npos);  // empty optional left out
  Config back;
  // The written empty array has to clear this element; if the writer left empty arrays out, the 5
  // would stay.
  back.numbers = {5};
  ASSERT_TRUE(engine::readJson(text, back)) << text;
  EXPECT_TRUE(back == original) << text;

  // Members come out in alphabetical order, not in the order of describe(), because nlohmann::json
  // keeps object keys sorted.
  EXPECT_EQ(engine::writeJson(Placement{}), R"({"android":"","enabled":true,"ios":""})");
}

// Empty optionals in every place a writer meets them: as members, inside
// arrays, inside optionals and inside nested arrays.
struct Nested {
  std::vector<std::optional<int>> ints;
  std::vector<std::optional<Placement>> placements;
  std::optional<std::vector<std::optional<std::string>>> texts;
  std::vector<std::vector<std::optional<double>>> grid;
  std::optional<bool> flag;
  // std::vector<bool> packs its bits and hands out proxies, not bool references, so its elements
  // cannot be bound like those of other vectors.
  std::vector<bool> bits;

  void describe(JsonFields& f) {
    f.field("ints", ints);
    f.field("placements", placements);
    f.field("texts", texts);
    f.field("grid", grid);
    f.field("flag", flag);
    f.field("bits", bits);
  }
  bool operator==(const Nested&) const = default;
};

TEST(JsonReader, EveryWritableMemberTypeWritesJsonThatReadsBack) {
  Nested original;
  // An empty optional in an array is written as null to hold its place, unlike an empty member,
  // which is left out.
  original.ints = {1, std::nullopt, -2};
  original.placements = {std::nullopt, Placement{false, "a", "b"}};
  original.texts = std::vector<std::optional<std::string>>{std::nullopt, "t"};
  // Covers an empty row, a row with only an empty value and a mixed row; all three must stay
  // distinct.
  original.grid = {{}, {std::nullopt}, {0.5, std::nullopt}};
  original.bits = {true, false};

  const std::string text = engine::writeJson(original);
  nlohmann::json doc;
  ASSERT_TRUE(engine::parseJson(text, doc)) << text;
  EXPECT_EQ(doc["ints"], nlohmann::json::parse("[1, null, -2]"));
  Nested back;
  LogCapture capture;
  ASSERT_TRUE(engine::readJson(text, back)) << text;
  EXPECT_TRUE(back == original) << text;
  // A null that stands for an empty optional is a proper value and must not be reported as a wrong
  // type.
  EXPECT_EQ(capture.count(LogLevel::Warning), 0) << text;
}

}  // namespace
