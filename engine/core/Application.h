#pragma once
// Application, screen and device facts of the current engine. Device facts
// come from the machine when the engine starts and can be overridden (from the
// command line or by tests) to pose as any phone.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

namespace Application {
void quit();
bool quitRequested();
// Opens http and https links with the desktop's opener, started without a
// shell; anything else is refused with an error. Returns whether it started.
bool openURL(std::string_view url);
// Checks a link the way openURL does, without opening it.
bool isOpenableURL(std::string_view url);
bool isEditor();
// -1 means the platform default.
int targetFrameRate();
void setTargetFrameRate(int fps);
NetworkReachability internetReachability();
void setInternetReachability(NetworkReachability r);
// The arguments in order, the program name first.
const std::vector<std::string>& commandLineArgs();
void setCommandLineArgs(std::vector<std::string> args);
// Whether the application has focus / runs in the foreground.
bool isFocused();
void setFocused(bool focused);
}  // namespace Application

namespace Screen {
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;
int width();
int height();
void setSize(int width, int height);
float dpi();
int sleepTimeout();
void setSleepTimeout(int value);
bool fullScreen();
void setFullScreen(bool on);
}  // namespace Screen

// What the device is. Read from the machine at start-up.
struct DeviceFacts {
  int systemMemoryMB = 0;
  int graphicsMemoryMB = 0;
  int processorCount = 0;
  std::string graphicsDeviceName;
  std::string deviceModel = "Linux PC";
  bool hasTouchScreen = false;
  bool hasKeyboard = true;
  bool hasAccelerometer = false;
};

namespace Device {
const DeviceFacts& facts();
DeviceFacts& mutableFacts();
// Reads the machine's figures again (memory, processors).
void detect();
// Applies "--device-memory=MB", "--graphics-memory=MB", "--processors=N",
// "--gpu=NAME" and "--touch" from a command line; returns the arguments left.
// A number that is not a whole int, nothing more, is logged as an error and
// leaves the detected figure.
std::vector<std::string> applyOverrides(const std::vector<std::string>& args);
// Vertical sync count (0 off, 1 every frame).
int vSyncCount();
void setVSyncCount(int n);
}  // namespace Device

}  // namespace engine
