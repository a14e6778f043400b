#pragma once
// One placement's record in the remote ads document.

#include <string>

#include "engine/core/JsonReader.h"

namespace game {

struct PlacementConfig {
  bool enabled = true;  // also gates the use of android
  std::string android;  // remote ad-unit identifier
  std::string ios;      // carried, read by nothing

  void describe(engine::JsonFields& f) {
    f.field("enabled", enabled);
    f.field("android", android);
    f.field("ios", ios);
  }
};

}  // namespace game
