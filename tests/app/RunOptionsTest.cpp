/*
 * Checks the command-line parser on full, windowed and bad argument lists. A good list gives an
 * options value; a bad one gives an empty result and a message in err.
 */
#include <gtest/gtest.h>

#include "apps/racer/RunOptions.h"

using racer::parseRunOptions;

TEST(RunOptions, ParsesEveryOptionAndKeepsTheRestInOrder) {
  std::string err;
  auto o = parseRunOptions({"--headless", "--scene", "Proving Ground", "--frame-dt", "0.02", "--frames", "50",
                            "--seed", "9", "--data-dir", "/tmp/x", "--pref", "A=1", "--pref", "B=x=y",
                            "--report", "-", "-dq3=low", "--touch"},
                           err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Proving Ground");
  EXPECT_FLOAT_EQ(o->frameDt, 0.02f);
  EXPECT_EQ(o->frames, 50);
  EXPECT_EQ(*o->seed, 9u);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  ASSERT_EQ(o->prefs.size(), 2u);
  EXPECT_EQ(o->prefs[1].first, "B");
  EXPECT_EQ(o->prefs[1].second, "x=y");
  EXPECT_EQ(o->reportPath, "-");
  EXPECT_EQ(o->rest, (std::vector<std::string>{"-dq3=low", "--touch"}));
}

TEST(RunOptions, WindowAndScreenshotOptions) {
  std::string err;
  auto o = parseRunOptions({"--fullscreen", "--screenshot", "/tmp/a.png", "--at-frame", "30"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->screenshotPath, "/tmp/a.png");
  EXPECT_EQ(o->screenshotFrame, 30);
  // Frames count from 1 here, so 0 is refused.
  EXPECT_FALSE(parseRunOptions({"--at-frame", "0"}, err));
  EXPECT_FALSE(parseRunOptions({"--screenshot"}, err));
}

TEST(RunOptions, RefusesBadValues) {
  // Besides malformed numbers, this covers a missing value, an empty preference key, and --frames
  // given together with --seconds.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "x"}, {"--frames", "-3"}, {"--frame-dt", "0"}, {"--frame-dt", "abc"},
      {"--seconds", "-1"}, {"--pref", "novalue"}, {"--pref", "=1"}, {"--frames", "5", "--seconds", "1"},
      {"--seed", "-1"},
  };
  for (const auto& args : bad) {
    // A fresh string for each case, so that a message left from the case before cannot pass the
    // check.
    std::string err;
    EXPECT_FALSE(parseRunOptions(args, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}
