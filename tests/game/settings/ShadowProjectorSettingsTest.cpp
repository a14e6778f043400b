/*
 * Starts a blob shadow with a nested child once for each saved "Reflection" value and checks that
 * 2 alone switches it off, while an absent value, 0, 1 and 3 leave it visible.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "game/settings/ShadowProjector_Settings.h"

namespace {

struct ReflectionCase {
  std::optional<int> saved;
  bool shown;
};

TEST(ShadowProjectorSettings, OnlyReflectionTwoHidesTheObject) {
  // The absent case comes first, so no earlier round of the loop has written the key by then.
  const ReflectionCase cases[] = {{std::nullopt, true}, {0, true}, {1, true}, {2, false}, {3, true}};
  for (const ReflectionCase& c : cases) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
    engine::Engine eng;
    if (c.saved) engine::SavedPrefs::setInt("Reflection", *c.saved);
    engine::GameObject* shadow = engine::GameObject::create("Blob Shadow");
    engine::GameObject* inner = engine::GameObject::create("Inner");
    inner->transform().setParent(&shadow->transform(), false);
    shadow->addComponent<game::ShadowProjector_Settings>();
    EXPECT_TRUE(shadow->activeSelf());  // it acts at start, not at creation
    eng.step();
    EXPECT_EQ(shadow->activeSelf(), c.shown);
    // The child is never switched off itself; it has to follow its parent.
    EXPECT_EQ(inner->activeInHierarchy(), c.shown);
  }
}

}  // namespace
