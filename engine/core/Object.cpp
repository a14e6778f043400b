/*
 * Gives each object an id from an atomic counter and a shared liveness flag.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextId{1};
}

Object::Object(std::string name)
    : id_(gNextId.fetch_add(1)), name_(std::move(name)), life_(std::make_shared<bool>(true)) {}

Object::~Object() { *life_ = false; }

}  // namespace engine
