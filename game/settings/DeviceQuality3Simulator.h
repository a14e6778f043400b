#pragma once
// Menu path of the editor's tier simulation tools.

namespace Drelmark {

struct DeviceQuality3Simulator {
  static constexpr const char* kMenuRoot = "Tools/Drelmark/Device Tier/";
};

}  // namespace Drelmark
