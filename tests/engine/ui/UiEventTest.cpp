/*
 * Checks how a UiEvent orders, counts, removes and calls its listeners. Listeners write into local
 * variables captured by reference, and the tests compare these after each invoke. A listener that
 * throws or adds another one must not disturb the rest of the same invoke.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiEvent.h"

using namespace engine;

namespace {

struct KindsCase {
  const char* name;
  int persistent;
  int runtime;
  bool removeAll;
  std::vector<std::string> expected;
};

}  // namespace

TEST(UiEventTest, ListenerKindsAndRemoveAll) {
  const KindsCase cases[] = {
      {"persistent first, then run-time", 2, 2, false, {"p0", "p1", "r0", "r1"}},
      {"remove all keeps the scene's bindings", 2, 2, true, {"p0", "p1"}},
      {"remove all with only run-time ones", 0, 3, true, {}},
      {"run-time only", 0, 2, false, {"r0", "r1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiEvent<int> ev;
    std::vector<std::string> calls;
    // Run-time listeners are added first on purpose, so the expected order, persistent ones first,
    // cannot come from the order of registration.
    for (int i = 0; i < c.runtime; ++i)
      ev.addListener([&calls, i](int) { calls.push_back("r" + std::to_string(i)); });
    for (int i = 0; i < c.persistent; ++i)
      ev.addPersistentListener([&calls, i](int) { calls.push_back("p" + std::to_string(i)); });
    if (c.removeAll) ev.removeAllListeners();
    ev.invoke(7);
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(ev.persistentListenerCount(), c.persistent);
    EXPECT_EQ(ev.listenerCount(), c.removeAll ? 0 : c.runtime);
  }
}

TEST(UiEventTest, ThrowingListenerIsLoggedAndTheRestRun) {
  LogCapture logs;
  UiEvent<> ev;
  int after = 0;
  ev.addPersistentListener([] { throw std::runtime_error("listener failed"); });
  // An int is not a std::exception and has no message, yet it must be caught and logged too; hence
  // two entries in all and one with the text.
  ev.addListener([] { throw 42; });
  ev.addListener([&] { ++after; });
  ev.invoke();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(logs.count(LogLevel::Exception, "listener failed"), 1);
  EXPECT_EQ(logs.count(LogLevel::Exception), 2);
}

TEST(UiEventTest, RemoveByIdAndChangesDuringInvoke) {
  UiEvent<> ev;
  int a = 0, b = 0, added = 0;
  int idA = ev.addListener([&] { ++a; });
  ev.addListener([&] {
    ++b;
    ev.addListener([&] { ++added; });  // runs from the next invoke on
  });
  ev.removeListener(idA);
  ev.invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(added, 0);
  ev.invoke();
  EXPECT_EQ(added, 1);
  // 0 is the id returned when nothing was added.
  EXPECT_EQ(ev.addListener(nullptr), 0);  // an empty function is not a listener
}
