#pragma once
// Where the run's start-up stands, for the report: analytics and the remote
// configuration, the ads SDK, with the full-screen ad cooldown as the game
// reads it.

#include <nlohmann/json.hpp>

namespace racer {

nlohmann::json startupReport();

}  // namespace racer
