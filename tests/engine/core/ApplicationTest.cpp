/*
 * Tests three facades of the core: which links Application agrees to open, how Device takes facts
 * from the command line, and what ranges and repeatability Random gives. The Device and Random
 * tests create an Engine first, since the facades work on its state.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Application, OnlyPlainHttpLinksAreOpenable) {
  struct Case { const char* url; bool ok; };
  // The scheme is compared without regard to case. A good scheme is not enough: a space or a line
  // break anywhere in the link refuses it.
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
  Engine eng;
  // Overrides are taken out of the list and the other arguments come back in order. --touch does
  // both: it sets the touch screen fact and stays in the list.
  auto rest = Device::applyOverrides({"--device-memory=4096", "--graphics-memory=1024", "--processors=8",
                                      "--gpu=Mali-G78", "-dq3=low", "--touch"});
  EXPECT_EQ(Device::facts().systemMemoryMB, 4096);
  EXPECT_EQ(Device::facts().graphicsMemoryMB, 1024);
  EXPECT_EQ(Device::facts().processorCount, 8);
  EXPECT_EQ(Device::facts().graphicsDeviceName, "Mali-G78");
  EXPECT_TRUE(Device::facts().hasTouchScreen);
  EXPECT_EQ(rest, (std::vector<std::string>{"-dq3=low", "--touch"}));
}

TEST(Device, ABadOverrideNumberIsLoggedAndKeepsTheDetectedFigure) {
  struct Case {
    const char* arg;
    // A pointer to member lets one loop check whichever figure the argument names.
    int DeviceFacts::*figure;
  };
  const Case cases[] = {
      {"--processors=4x", &DeviceFacts::processorCount},
      {"--processors= 4", &DeviceFacts::processorCount},
      {"--processors=+4", &DeviceFacts::processorCount},
      {"--device-memory=", &DeviceFacts::systemMemoryMB},
      {"--device-memory=99999999999", &DeviceFacts::systemMemoryMB},
      {"--graphics-memory=1e3", &DeviceFacts::graphicsMemoryMB},
  };
  const std::string longDigits = "--device-memory=" + std::string(50'000, '9');
  Engine eng;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    // 77 stands for the detected figure. It must survive whole, so "4x" may not be read as 4, nor
    // an empty number as 0.
    Device::mutableFacts().*c.figure = 77;
    LogCapture cap;
    // A bad override is still consumed and does not come back with the rest.
    EXPECT_TRUE(Device::applyOverrides({c.arg}).empty());
    EXPECT_EQ(Device::facts().*c.figure, 77);
    EXPECT_EQ(cap.count(LogLevel::Error, "Bad number"), 1);
  }
  LogCapture cap;
  Device::applyOverrides({longDigits});
  ASSERT_EQ(cap.count(LogLevel::Error, "Bad number"), 1);
  // The message must not repeat all 50,000 digits.
  EXPECT_LT(cap.entries(LogLevel::Error)[0].message.size(), 200u);
}

TEST(Random, RangesAndRepeatability) {
  Engine eng;
  Random::seed(42);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) {
    int v = Random::range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    first.push_back(v);
  }
  // The upper bound is exclusive for ints, so this range is empty; it returns the bound.
  EXPECT_EQ(Random::range(5, 5), 5);
  Random::seed(42);
  // Repeating the sequence takes the same calls in the same order after seeding.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::range(0, 3), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}
