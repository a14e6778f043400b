#pragma once
// Looking up the scene objects the garage screens were not given, and the
// one-time error for a reference the scene should have set.

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace game::detail {

// Depth-first in child order below root (root itself excluded): each child
// is tested before its own children; inactive objects count.
engine::GameObject* findDeepChild(const engine::GameObject* root,
                                  const std::function<bool(const engine::GameObject&)>& match);
engine::GameObject* findDeepChild(const engine::GameObject* root, std::string_view exactName);

// Spaces and underscores removed, ASCII letters lower-cased.
std::string normalizeName(std::string_view name);

// True when present; otherwise logs "<owner>: no <what> is set; <effect>"
// unless logged already holds what, and adds it.
bool reportMissingOnce(std::set<std::string, std::less<>>& logged, bool present, std::string_view owner,
                       std::string_view what, std::string_view effect, const engine::Object* context);

}  // namespace game::detail
