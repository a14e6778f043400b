/*
 * Checks the lookup between key names and key codes in both directions, including the inputs that
 * must give no key.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyNames.h"

using engine::KeyCode;

TEST(KeyNames, EnumeratorNamesInAnyCase) {
  struct Case {
    const char* name;
    std::optional<KeyCode> key;
  };
  const Case cases[] = {
      {"Escape", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"UPARROW", KeyCode::UpArrow},
      {"a", KeyCode::A},           {"Alpha1", KeyCode::Alpha1}, {"LeftShift", KeyCode::LeftShift},
      {"F12", KeyCode::F12},       {"Mouse0", KeyCode::Mouse0}, {"None", std::nullopt},
      {"", std::nullopt},          {"Up", std::nullopt},        {"Escape ", std::nullopt},
  };
  // Only a full name matches: the prefix "Up" and the trailing space in "Escape " both fail, and
  // "None" counts as no key.
  for (const Case& c : cases) EXPECT_EQ(engine::keyCodeFromName(c.name), c.key) << c.name;
  EXPECT_EQ(engine::keyName(KeyCode::Backspace), "Backspace");
  EXPECT_EQ(engine::keyName(KeyCode::None), "");
}
