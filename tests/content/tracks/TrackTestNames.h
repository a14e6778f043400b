#pragma once
// Test names from the level list: "Meadow Mills" -> "MeadowMills".

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "content/tracks/LevelList.h"

namespace tracktest {

inline std::string nameOfTrack(const ::testing::TestParamInfo<int>& info) {
  std::string out;
  for (char c : content::kLevelList[static_cast<std::size_t>(info.param)])
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out;
}

}  // namespace tracktest
