// The command-line parser on any arguments (the input split at NUL bytes):
// options or an error, never an exception or a crash, and accepted options
// within the run limits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "apps/racer/RunOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      arg.push_back(static_cast<char>(data[i]));
      continue;
    }
    args.push_back(std::move(arg));
    arg.clear();
  }
  if (size > 0) args.push_back(std::move(arg));
  std::string error;
  const auto options = racer::parseRunOptions(args, error);
  if (!options) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const bool bounded = std::isfinite(options->frameDt) && options->frameDt >= racer::RunOptions::kMinFrameDt &&
                       options->frameDt <= racer::RunOptions::kMaxFrameDt &&
                       (options->seconds < 0 || std::isfinite(options->seconds)) &&
                       options->frames <= racer::RunOptions::kMaxFrames;
  if (!bounded) std::abort();
  return 0;
}
