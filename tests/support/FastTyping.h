#pragma once
// Types a script the way a keyboard delivers fast typing: one key every
// millisecond (key down, its text event, key up; Shift held round capitals)
// while the engine runs frames of its simulated frame time, so several
// characters arrive within one frame. '\b' in the script presses Backspace.
// Characters other than ASCII letters, digits and space come as text alone,
// as a phone keyboard or a dead-key sequence brings them.

#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"

namespace typing_test {

inline constexpr float kKeyInterval = 0.001f;  // s

inline void typeFast(engine::Engine& eng, std::string_view script) {
  using engine::InputInjector::keyDown;
  using engine::InputInjector::keyUp;
  const float frame = eng.settings().frameDt;
  float sinceFrame = 0;
  for (std::size_t i = 0; i < script.size();) {
    auto c = static_cast<unsigned char>(script[i]);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (c == '\b') {
      keyDown(engine::KeyCode::Backspace);
      keyUp(engine::KeyCode::Backspace);
    } else {
      const bool keyed = c < 0x80 && (std::isalnum(c) || c == ' ');
      const bool shift = keyed && std::isupper(c);
      const auto key = static_cast<engine::KeyCode>(std::tolower(c));
      if (shift) keyDown(engine::KeyCode::LeftShift);
      if (keyed) keyDown(key);
      engine::InputInjector::typeText(script.substr(i, len));
      if (keyed) keyUp(key);
      if (shift) keyUp(engine::KeyCode::LeftShift);
    }
    i += len;
    sinceFrame += kKeyInterval;
    if (sinceFrame >= frame) {
      eng.step();
      sinceFrame -= frame;
    }
  }
  eng.step();  // the last keys' frame
}

}  // namespace typing_test
