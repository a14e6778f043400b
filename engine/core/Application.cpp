/*
 * Keeps the settings and facts that describe the running application in one ApplicationState and
 * exposes them through free functions. Most setters just store a value for others to read, as
 * Engine's loops do with the quit flag and the frame rate. Device figures are read from the
 * machine when the state is built, and applyOverrides can then write over them. openURL reaches
 * outside: it checks a link and starts a separate process for it.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cctype>
#include <system_error>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// Memory and processors, as the machine reports them now.
void detectInto(DeviceFacts& d) {
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  // Widened to long long before multiplying, then shifted by 20 bits to get MB: 4194304 pages of
  // 4096 bytes give 16384. sysconf returns -1 when it has no answer, and then the earlier figure
  // stays.
  if (pages > 0 && size > 0) d.systemMemoryMB = static_cast<int>((static_cast<long long>(pages) * size) >> 20);
  // hardware_concurrency may return 0 when the count is unknown, so at least one processor is
  // reported.
  d.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

DeviceFacts detectedFacts() {
  DeviceFacts d;
  detectInto(d);
  d.graphicsDeviceName = "unknown";
  return d;
}

// Engine state. The atomics are read from service threads.
struct ApplicationState {
  std::atomic<bool> quit{false};
  std::atomic<bool> focused{true};
  int targetFrameRate = -1;
  std::atomic<int> reachability{static_cast<int>(NetworkReachability::ViaLocalAreaNetwork)};
  std::vector<std::string> args;
  int screenWidth = 1280, screenHeight = 720;
  int sleepTimeout = Screen::kSystemSetting;
  bool fullScreen = false;
  int vSync = 1;
  DeviceFacts facts = detectedFacts();
};

ApplicationState& state() { return engineState<ApplicationState>(); }

// Only s is lowered, so the prefix must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

namespace Application {
// Raises a flag and returns. The engine's loops test it between frames, so the current frame still
// runs to its end.
void quit() { state().quit = true; }
bool quitRequested() { return state().quit; }

bool isOpenableURL(std::string_view url) {
  if (!(startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"))) return false;
  if (url.size() > 4096) return false;
  // No spaces or control characters: the opener gets the link as one argument,
  // and nothing it cannot parse as a plain link.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Without the cast, bytes of 0x80 and above would be negative where char is signed, and would
    // be refused as control characters.
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool openURL(std::string_view url) {
  if (!isOpenableURL(url)) {
    log::error("Refused to open a link that is not http or https: " + std::string(url.substr(0, 200)));
    return false;
  }
  // A string_view need not end in a null character, so the link is copied. The copy must live
  // until the spawn call returns, because argv points into it.
  std::string arg(url);
  const char* argv[] = {"xdg-open", arg.c_str(), nullptr};
  pid_t pid = 0;
  // The result is an error number, not -1 with errno. Zero means the process was started, not that
  // the link was opened.
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    log::error("Could not start the link opener");
    return false;
  }
  // Reap it in the background so it leaves no zombie.
  std::thread([pid] {
    // Blocks this thread until the opener exits. The pid is captured by value because openURL has
    // usually returned by then.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool isEditor() { return false; }
int targetFrameRate() { return state().targetFrameRate; }
void setTargetFrameRate(int fps) { state().targetFrameRate = fps; }
NetworkReachability internetReachability() { return static_cast<NetworkReachability>(state().reachability.load()); }
void setInternetReachability(NetworkReachability r) { state().reachability = static_cast<int>(r); }
const std::vector<std::string>& commandLineArgs() { return state().args; }
void setCommandLineArgs(std::vector<std::string> args) { state().args = std::move(args); }
bool isFocused() { return state().focused; }
void setFocused(bool f) { state().focused = f; }
}  // namespace Application

namespace Screen {
int width() { return state().screenWidth; }
int height() { return state().screenHeight; }
void setSize(int w, int h) {
  // Both sides must be positive or neither is stored: setSize(0, 720) leaves the old width and
  // height.
  if (w > 0 && h > 0) {
    state().screenWidth = w;
    state().screenHeight = h;
  }
}
float dpi() { return 96.0f; }
int sleepTimeout() { return state().sleepTimeout; }
void setSleepTimeout(int v) { state().sleepTimeout = v; }
bool fullScreen() { return state().fullScreen; }
void setFullScreen(bool on) { state().fullScreen = on; }
}  // namespace Screen

namespace Device {
const DeviceFacts& facts() { return state().facts; }
DeviceFacts& mutableFacts() { return state().facts; }
// Writes over the memory and processor figures, including overridden ones, so call it before
// applyOverrides if the overrides are to hold. The other facts are left alone.
void detect() {
  detectInto(state().facts);
}

std::vector<std::string> applyOverrides(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  DeviceFacts& d = state().facts;
  // The whole rest of the argument, or the figure stays as detected.
  auto intAfter = [](const std::string& a, size_t n, int& out) {
    const char* first = a.data() + n;
    const char* last = a.data() + a.size();
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "4x" parses as 4 but leaves end
    // short of last and is refused.
    if (first == last || ec != std::errc() || end != last) {
      constexpr std::size_t kShown = 60;
      log::error("Bad number in '" + a.substr(0, kShown) + (a.size() > kShown ? "...'" : "'") +
                 ": a whole number from -2147483648 to 2147483647 is needed; the detected value stays");
      return false;
    }
    out = value;
    return true;
  };
  for (const auto& a : args) {
    // rfind with position 0 tests for a prefix, and the number passed on is that prefix's length,
    // so the two must change together. An argument with a bad number is still consumed and does
    // not reach rest.
    if (a.rfind("--device-memory=", 0) == 0) {
      intAfter(a, 16, d.systemMemoryMB);
    } else if (a.rfind("--graphics-memory=", 0) == 0) {
      intAfter(a, 18, d.graphicsMemoryMB);
    } else if (a.rfind("--processors=", 0) == 0) {
      intAfter(a, 13, d.processorCount);
    } else if (a.rfind("--gpu=", 0) == 0) {
      d.graphicsDeviceName = a.substr(6);
    } else if (a == "--touch") {
      d.hasTouchScreen = true;
      rest.push_back(a);  // the controls read it too
    } else {
      rest.push_back(a);
    }
  }
  return rest;
}
int vSyncCount() { return state().vSync; }
// Out-of-range counts are pulled to the nearest limit: 7 becomes 4 and -1 becomes 0.
void setVSyncCount(int n) { state().vSync = std::clamp(n, 0, 4); }
}  // namespace Device

}  // namespace engine
