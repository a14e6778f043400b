/*
 * Turns a JSON report into text, leaving valid non-ASCII characters unescaped.
 */
#include "apps/racer/RunReport.h"

#include <nlohmann/json.hpp>

namespace racer {

std::string reportText(const nlohmann::json& report) {
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace racer
