#pragma once
// The car files of content/data/cars, built into the program in file-name
// order (generated at configure time).

#include <string_view>
#include <vector>

namespace content {

struct CarDataFile {
  std::string_view name;  // file name
  std::string_view text;  // its JSON
};

const std::vector<CarDataFile>& carDataFiles();

}  // namespace content
