#pragma once
// The run report as text.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace racer {

// Indented JSON with a final newline. Text that is not UTF-8 (a path, a
// saved name) comes out with U+FFFD in place of the bad bytes rather than
// ending the run.
std::string reportText(const nlohmann::json& report);

}  // namespace racer
