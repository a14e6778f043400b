/*
 * Checks three small services of the core: which links may be opened, how command-line options
 * replace the device's facts, and the random number ranges. The device facts and the random
 * generator are shared by the whole program, so the tests set them back or seed them before
 * relying on them.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Application, OnlyPlainHttpLinksAreOpenable) {
  struct Case { const char* url; bool ok; };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"-https://x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Application::isOpenableURL(c.url), c.ok) << c.url;
  LogCapture cap;
  EXPECT_FALSE(Application::openURL("ftp://example.org"));
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}

TEST(Device, CommandLineOverridesPoseAsAPhone) {
  // The facts are global, so they are kept here and put back at the end. The checks between are
  // non-fatal, so a failed one doesn't skip the restore.
  DeviceFacts saved = Device::facts();
  auto rest = Device::applyOverrides({"--device-memory=4096", "--graphics-memory=1024", "--processors=8",
                                      "--gpu=Mali-G78", "-dq3=low", "--touch"});
  EXPECT_EQ(Device::facts().systemMemoryMB, 4096);
  EXPECT_EQ(Device::facts().graphicsMemoryMB, 1024);
  EXPECT_EQ(Device::facts().processorCount, 8);
  EXPECT_EQ(Device::facts().graphicsDeviceName, "Mali-G78");
  EXPECT_TRUE(Device::facts().hasTouchScreen);
  // Arguments that aren't device overrides come back in their order, left for others to read.
  EXPECT_EQ(rest, (std::vector<std::string>{"-dq3=low", "--touch"}));
  Device::mutableFacts() = saved;
}

TEST(Random, RangesAndRepeatability) {
  Random::seed(42);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) {
    int v = Random::range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    first.push_back(v);
  }
  // Integer ranges leave out the upper bound, so 5 to 5 is empty and gives the lower bound. The
  // float range below may include its upper end.
  EXPECT_EQ(Random::range(5, 5), 5);
  Random::seed(42);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::range(0, 3), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}
