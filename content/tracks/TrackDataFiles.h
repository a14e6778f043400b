#pragma once
// The track files of content/data/tracks, built into the program in
// file-name order (generated at configure time).

#include <string_view>
#include <vector>

namespace content {

struct TrackDataFile {
  std::string_view name;  // file name
  std::string_view text;  // its JSON
};

const std::vector<TrackDataFile>& trackDataFiles();

}  // namespace content
