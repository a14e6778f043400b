// The remote-configuration document on any bytes, through the service's own
// fetch and activate: a failed fetch keeps the values held, a good one gives
// every key of the document, and nothing throws or crashes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigService.h"

namespace {

// In memory where there is a tmpfs: rewriting a file on a disk file system
// flushes it at every close, which would slow each run to the disk's pace.
std::filesystem::path documentPath() {
  static const std::filesystem::path path = [] {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    return base / ("racer-fuzz-remote-" + std::to_string(::getpid()) + ".json");
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setConsoleEnabled(false);
  documentPath();  // made before the handler, so it is destroyed after it
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove(documentPath(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(documentPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::RemoteConfigService service;
  service.setDocumentPath(documentPath());
  // Small limits, so that the size and depth refusals are reached as well.
  service.setLimits({4096, 8});

  bool fetched = false;
  service.fetch(0.0, [&](const engine::RemoteConfigAnswer& a) { fetched = !a.failed; });
  bool activated = false;
  service.activate([&](const engine::RemoteConfigAnswer& a) { activated = a.activated; });
  if (fetched != activated) std::abort();  // inline answers: a good fetch is taken at once

  nlohmann::json doc;
  if (fetched && engine::parseJson(std::string(reinterpret_cast<const char*>(data), size), doc) &&
      doc.is_object()) {
    for (const auto& [key, value] : doc.items()) {
      const std::string text = service.getString(key);
      if (value.is_string() && text != value.get<std::string>()) std::abort();
      service.getBool(key);
    }
  }
  return 0;
}
