/*
 * Finds objects below a root, reduces names to a loose form for comparison, and logs a missing
 * reference once.
 */
#include "game/garage/detail/SceneSearch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game::detail {

// Depth first, each object before its children; the first match wins. The root itself is not
// tested, and an object being destroyed is skipped with everything below it.
engine::GameObject* findDeepChild(const engine::GameObject* root,
                                  const std::function<bool(const engine::GameObject&)>& match) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->transform().children()) {
    engine::GameObject& g = child->gameObject();
    if (g.destroying()) continue;
    if (match(g)) return &g;
    if (engine::GameObject* below = findDeepChild(&g, match)) return below;
  }
  return nullptr;
}

engine::GameObject* findDeepChild(const engine::GameObject* root, std::string_view exactName) {
  return findDeepChild(root, [exactName](const engine::GameObject& g) { return g.name() == exactName; });
}

// "Name_Screen 2" becomes "namescreen2"; only ASCII letters are lowered.
std::string normalizeName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == ' ' || c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// The caller owns logged, and it is keyed by what alone: two owners sharing one set would report
// the same item only once.
bool reportMissingOnce(std::set<std::string, std::less<>>& logged, bool present, std::string_view owner,
                       std::string_view what, std::string_view effect, const engine::Object* context) {
  if (present) return true;
  if (logged.find(what) != logged.end()) return false;
  logged.emplace(what);
  engine::log::error(std::string(owner) + ": no " + std::string(what) + " is set; " + std::string(effect), context);
  return false;
}

}  // namespace game::detail
