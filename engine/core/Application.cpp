#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
std::atomic<bool> gQuit{false};
std::atomic<bool> gFocused{true};
int gTargetFrameRate = -1;
std::atomic<int> gReachability{static_cast<int>(NetworkReachability::ViaLocalAreaNetwork)};
std::vector<std::string> gArgs;
int gScreenWidth = 1280, gScreenHeight = 720;
int gSleepTimeout = Screen::kSystemSetting;
bool gFullScreen = false;
int gVSync = 1;

DeviceFacts& facts() {
  static DeviceFacts f = [] {
    DeviceFacts d;
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && size > 0) d.systemMemoryMB = static_cast<int>((static_cast<long long>(pages) * size) >> 20);
    d.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    d.graphicsDeviceName = "unknown";
    return d;
  }();
  return f;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

namespace Application {
void quit() { gQuit = true; }
bool quitRequested() { return gQuit; }
void clearQuitRequest() { gQuit = false; }

bool isOpenableURL(std::string_view url) {
  if (!(startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"))) return false;
  if (url.size() > 4096) return false;
  // No spaces or control characters: the opener gets the link as one argument,
  // and nothing it cannot parse as a plain link.
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool openURL(std::string_view url) {
  if (!isOpenableURL(url)) {
    log::error("Refused to open a link that is not http or https: " + std::string(url.substr(0, 200)));
    return false;
  }
  std::string arg(url);
  const char* argv[] = {"xdg-open", arg.c_str(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    log::error("Could not start the link opener");
    return false;
  }
  // Reap it in the background so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool isEditor() { return false; }
int targetFrameRate() { return gTargetFrameRate; }
void setTargetFrameRate(int fps) { gTargetFrameRate = fps; }
NetworkReachability internetReachability() { return static_cast<NetworkReachability>(gReachability.load()); }
void setInternetReachability(NetworkReachability r) { gReachability = static_cast<int>(r); }
const std::vector<std::string>& commandLineArgs() { return gArgs; }
void setCommandLineArgs(std::vector<std::string> args) { gArgs = std::move(args); }
bool isFocused() { return gFocused; }
void setFocused(bool f) { gFocused = f; }
}  // namespace Application

namespace Screen {
int width() { return gScreenWidth; }
int height() { return gScreenHeight; }
void setSize(int w, int h) {
  if (w > 0 && h > 0) {
    gScreenWidth = w;
    gScreenHeight = h;
  }
}
float dpi() { return 96.0f; }
int sleepTimeout() { return gSleepTimeout; }
void setSleepTimeout(int v) { gSleepTimeout = v; }
bool fullScreen() { return gFullScreen; }
void setFullScreen(bool on) { gFullScreen = on; }
}  // namespace Screen

namespace Device {
const DeviceFacts& facts() { return engine::facts(); }
DeviceFacts& mutableFacts() { return engine::facts(); }
void detect() {
  DeviceFacts& d = engine::facts();
  long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && size > 0) d.systemMemoryMB = static_cast<int>((static_cast<long long>(pages) * size) >> 20);
  d.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<std::string> applyOverrides(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  DeviceFacts& d = engine::facts();
  auto intAfter = [](const std::string& a, size_t n, int& out) {
    try {
      out = std::stoi(a.substr(n));
      return true;
    } catch (...) {
      log::error("Bad number in " + a);
      return false;
    }
  };
  for (const auto& a : args) {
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
int vSyncCount() { return gVSync; }
void setVSyncCount(int n) { gVSync = std::clamp(n, 0, 4); }
}  // namespace Device

}  // namespace engine
