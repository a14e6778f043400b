/*
 * Pins down the command-line parser: what it accepts, the exact edges of its ranges, and the
 * wording and length of its errors. Arguments meant for the game pass through in order, while
 * unknown options are refused. Preference values are typed by their spelling, tested directly
 * through parsePrefArgument(). The last test ties the usage text to the list of options, so an
 * option added to the program has to be added there too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/racer/RunOptions.h"

using racer::parseRunOptions;
using racer::PrefArgument;

TEST(RunOptions, ParsesEveryOptionAndKeepsTheRestInOrder) {
  std::string err;
  // The last two arguments belong to the game and come back in rest, in their order. "B=x=y"
  // splits at the first '=', which leaves "x=y" as its text.
  auto o = parseRunOptions({"--headless", "--scene", "Proving Ground", "--frame-dt", "0.02", "--frames", "50",
                            "--seed", "9", "--data-dir", "/tmp/x", "--pref", "A=1", "--pref", "B=x=y",
                            "--report", "-", "--script", "s.txt", "--log-level", "info", "--log-file", "/tmp/l",
                            "-dq3=low", "--touch"},
                           err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Proving Ground");
  EXPECT_DOUBLE_EQ(o->frameDt, 0.02);
  EXPECT_EQ(o->frames, 50);
  EXPECT_EQ(*o->seed, 9u);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  ASSERT_EQ(o->prefs.size(), 2u);
  EXPECT_EQ(o->prefs[1].key, "B");
  EXPECT_EQ(o->prefs[1].text, "x=y");
  EXPECT_EQ(o->reportPath, "-");
  EXPECT_EQ(o->scriptPath, "s.txt");
  EXPECT_EQ(o->consoleLevel, racer::ConsoleLevel::Info);
  EXPECT_EQ(o->logFile, "/tmp/l");
  EXPECT_EQ(o->rest, (std::vector<std::string>{"-dq3=low", "--touch"}));
}

TEST(RunOptions, WindowAndScreenshotOptions) {
  std::string err;
  auto o = parseRunOptions({"--fullscreen", "--screenshot", "/tmp/a.png", "--at-frame", "30"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->screenshotPath, "/tmp/a.png");
  EXPECT_EQ(o->screenshotFrame, 30);
}

TEST(RunOptions, AcceptsTheEdgesOfEachRangeAndWhatTheGameReads) {
  // The seed reaches 2^64 - 1. The limit on --seconds is really one of 100000000 frames and so
  // depends on the step: at 60 frames a second, 1666666 seconds make 99999960 frames and pass,
  // while 1666667 make 100000020 and are refused below. With a step of 1 second, 100000000 seconds
  // just fit.
  const std::vector<std::vector<std::string>> good = {
      {"--seed", "18446744073709551615"}, {"--seed", "0"}, {"--frame-dt", "0.0001"}, {"--frame-dt", "1"},
      {"--frames", "100000000"}, {"--seconds", "0"}, {"--seconds", "1666666"},
      {"--seconds", "100000000", "--frame-dt", "1"}, {"--at-frame", "100000000"},
      // Read by the game and the platform layers, handed on untouched.
      {"-dq3="}, {"-dq3=high"}, {"--touch"}, {"--drive-test"}, {"--device-memory=512"}, {"--gpu=Some GPU"},
      {"--remote-config=/tmp/rc.json"}, {"plain"},
  };
  for (const auto& args : good) {
    std::string err;
    EXPECT_TRUE(parseRunOptions(args, err)) << args[0] << ": " << err;
  }
}

// Each refused command line and a word of the error it gets.
TEST(RunOptions, RefusesBadValuesWithAClearError) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Long enough to show whether an error repeats the value: the message must give its length
  // instead.
  const std::string digits50k(50'000, '7');
  // Each error is matched by a fragment only, so its wording can change around that. "1e-45" is
  // above zero yet below the smallest step, and 1e30 seconds give more frames than a 64-bit
  // integer holds but still get the frame-limit error. The seed refuses a leading '+', which a
  // preference value may have. "--touchy" and "--gpu" show that a game option must match in full,
  // with its '=' where it takes a value.
  const std::vector<Case> bad = {
      {{"--frames"}, "needs a value"},
      {{"--frames", "x"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "100000001"}, "--frames"},
      {{"--frames", digits50k}, "50000 characters"},
      {{"--frame-dt", "0"}, "0.0001"},
      {{"--frame-dt", "abc"}, "--frame-dt"},
      {{"--frame-dt", "1e-45"}, "0.0001"},
      {{"--frame-dt", "nan"}, "--frame-dt"},
      {{"--frame-dt", "1.5"}, "--frame-dt"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "inf"}, "finite"},
      {{"--seconds", "1e30", "--frame-dt", "1"}, "100000000 frames"},
      {{"--seconds", "1666667"}, "100000000 frames"},
      {{"--frames", "5", "--seconds", "1"}, "not both"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "18446744073709551616"}, "18446744073709551615"},
      {{"--seed", "+5"}, "--seed"},
      {{"--at-frame", "0"}, "--at-frame"},
      {{"--screenshot"}, "needs a value"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--script", ""}, "--script"},
      {{"--log-file", ""}, "--log-file"},
      {{"--log-level", "debug"}, "error, warning or info"},
      {{"--pref", "novalue"}, "KEY=VALUE"},
      {{"--pref", "=1"}, "KEY=VALUE"},
      {{"--pref", "k=1.0e39"}, "float"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--touchy"}, "unknown option"},
      {{"--gpu"}, "unknown option"},
      {{"--"}, "unknown option"},
      {{"--scene=Empty"}, "unknown option"},
  };
  for (const Case& c : bad) {
    std::string err;
    EXPECT_FALSE(parseRunOptions(c.args, err)) << c.args[0];
    EXPECT_NE(err.find(c.error), std::string::npos) << c.args[0] << ": " << err;
    // Keeps errors readable for huge input; the 50000-digit case would break this if the value
    // were echoed.
    EXPECT_LT(err.size(), 200u) << c.args[0];
  }
}

TEST(RunOptions, PrefValuesAreTypedOrRefused) {
  using Type = PrefArgument::Type;
  // One value and the reading expected of it; number is compared only for the Int and Float types.
  struct Case {
    const char* value;
    bool ok;
    Type type;
    double number;  // the int or float read
  };
  // An optional sign and digits make an int, and a decimal point makes a float. An exponent counts
  // only along with a point, so "2.5e3" is a float but "1e5" is text. A value that looks like a
  // number but does not fit its type is refused, not turned into text: 2147483648 is one past the
  // largest int, 1.0e39 is too large for a float and 1.5e-99 too small.
  const Case cases[] = {
      {"7", true, Type::Int, 7},
      {"-7", true, Type::Int, -7},
      {"+7", true, Type::Int, 7},
      {"2147483647", true, Type::Int, 2147483647.0},
      {"-2147483648", true, Type::Int, -2147483648.0},
      {"2147483648", false, Type::Int, 0},
      {"1.5", true, Type::Float, 1.5},
      {"-.5", true, Type::Float, -0.5},
      {"5.", true, Type::Float, 5},
      {"2.5e3", true, Type::Float, 2500},
      {"+1.25E-2", true, Type::Float, 0.0125},
      {"1.0e39", false, Type::Float, 0},
      {"1.5e-99", false, Type::Float, 0},
      {"1e5", true, Type::Text, 0},
      {"inf", true, Type::Text, 0},
      {".", true, Type::Text, 0},
      {"1.2.3", true, Type::Text, 0},
      {"", true, Type::Text, 0},
      {"Ada", true, Type::Text, 0},
  };
  for (const Case& c : cases) {
    PrefArgument p;
    std::string err;
    const bool ok = racer::parsePrefArgument(std::string("k=") + c.value, p, err);
    ASSERT_EQ(ok, c.ok) << c.value << ": " << err;
    if (!ok) {
      // A refusal has to name the key, so the user can tell which preference was wrong. The parsed
      // result is not looked at in that case.
      EXPECT_NE(err.find("'k'"), std::string::npos) << err;
      continue;
    }
    EXPECT_EQ(p.type, c.type) << c.value;
    // The text stays as typed even when the value was read as a number.
    EXPECT_EQ(p.text, c.value);
    if (c.type == Type::Int) {
      // A double holds each 32-bit int exactly, so the cast loses nothing, even at both limits.
      EXPECT_EQ(p.intValue, static_cast<int>(c.number)) << c.value;
    } else if (c.type == Type::Float) {
      EXPECT_FLOAT_EQ(p.floatValue, static_cast<float>(c.number)) << c.value;
    }
  }
}

TEST(RunOptions, FiftyThousandDigitPrefValuesAreRefusedNotCrashed) {
  // One value for each way to leave the range: an int too large, a float too large and a float too
  // close to zero.
  for (const std::string& value :
       {std::string(50'000, '9'), "1" + std::string(50'000, '0') + ".5", "0." + std::string(50'000, '0') + "1"}) {
    PrefArgument p;
    std::string err;
    EXPECT_FALSE(racer::parsePrefArgument("k=" + value, p, err));
    EXPECT_LT(err.size(), 200u);
  }
  // A long text is only text.
  PrefArgument p;
  std::string err;
  ASSERT_TRUE(racer::parsePrefArgument("k=" + std::string(50'000, 'x'), p, err));
  EXPECT_EQ(p.type, PrefArgument::Type::Text);
}

TEST(RunOptions, UsageGivesEveryOptionOneLine) {
  // The program's own options, the device poses and the ones the game reads.
  const std::string usage = racer::usage();
  for (const char* option :
       {"--headless", "--scene", "--frame-dt", "--frames", "--seconds", "--seed", "--data-dir", "--pref",
        "--report", "--script", "--log-level", "--log-file", "--fullscreen", "--screenshot", "--at-frame",
        "--touch", "--device-memory=", "--graphics-memory=", "--processors=", "--gpu=", "--drive-test", "--autopilot",
        "--remote-config=", "-dq3=", "--help"}) {
    int lines = 0;
    std::size_t at = 0;
    // Walks through each mention of the option and counts those that open a line. A mention inside
    // another option's description has other text before it and does not count.
    while ((at = usage.find(option, at)) != std::string::npos) {
      // On the first line rfind() finds no newline and gives npos; adding 1 wraps that to 0, the
      // start of the text.
      const std::size_t lineStart = usage.rfind('\n', at) + 1;
      const std::string head = usage.substr(lineStart, at - lineStart);
      // The second form is there for --help, which follows its short name.
      if (head == "  " || head == "  -h, ") ++lines;  // where the line names its option
      at += std::string(option).size();
    }
    EXPECT_EQ(lines, 1) << option;
  }
}
