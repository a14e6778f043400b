/*
 * Translates between key codes and their spelled names through one constant table, read in both
 * directions. A name lookup compares the text with each row, ignoring ASCII case, while a code
 * lookup compares the enum value and hands back the row's spelling. Both scan from the top and
 * stop at the first hit, so row order decides between rows that would match equally. Nothing is
 * built at run time or changed, so there is no setup call and no shared mutable state.
 */
#include "engine/input/KeyNames.h"


namespace engine {
namespace {

// One row of the table. The name is a view, so it must point at storage that outlives the table,
// as the string literals below do.
struct Named {
  std::string_view name;
  KeyCode key;
};

// A code is known to both lookups only through its row here: without one, its name is not
// recognised and it has no name to print. Names must stay distinct even when case is ignored, or
// the later row can't be reached by name. If two enumerators ever share a value, keyName reports
// the upper row's spelling for both.
constexpr Named kKeys[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Clear", KeyCode::Clear},
    {"Return", KeyCode::Return},
    {"Pause", KeyCode::Pause},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Exclaim", KeyCode::Exclaim},
    {"DoubleQuote", KeyCode::DoubleQuote},
    {"Hash", KeyCode::Hash},
    {"Dollar", KeyCode::Dollar},
    {"Percent", KeyCode::Percent},
    {"Ampersand", KeyCode::Ampersand},
    {"Quote", KeyCode::Quote},
    {"LeftParen", KeyCode::LeftParen},
    {"RightParen", KeyCode::RightParen},
    {"Asterisk", KeyCode::Asterisk},
    {"Plus", KeyCode::Plus},
    {"Comma", KeyCode::Comma},
    {"Minus", KeyCode::Minus},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"Alpha0", KeyCode::Alpha0},
    {"Alpha1", KeyCode::Alpha1},
    {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3},
    {"Alpha4", KeyCode::Alpha4},
    {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6},
    {"Alpha7", KeyCode::Alpha7},
    {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"Colon", KeyCode::Colon},
    {"Semicolon", KeyCode::Semicolon},
    {"Less", KeyCode::Less},
    {"Equals", KeyCode::Equals},
    {"Greater", KeyCode::Greater},
    {"Question", KeyCode::Question},
    {"At", KeyCode::At},
    {"LeftBracket", KeyCode::LeftBracket},
    {"Backslash", KeyCode::Backslash},
    {"RightBracket", KeyCode::RightBracket},
    {"Caret", KeyCode::Caret},
    {"Underscore", KeyCode::Underscore},
    {"BackQuote", KeyCode::BackQuote},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"Delete", KeyCode::Delete},
    {"Keypad0", KeyCode::Keypad0},
    {"Keypad1", KeyCode::Keypad1},
    {"Keypad2", KeyCode::Keypad2},
    {"Keypad3", KeyCode::Keypad3},
    {"Keypad4", KeyCode::Keypad4},
    {"Keypad5", KeyCode::Keypad5},
    {"Keypad6", KeyCode::Keypad6},
    {"Keypad7", KeyCode::Keypad7},
    {"Keypad8", KeyCode::Keypad8},
    {"Keypad9", KeyCode::Keypad9},
    {"KeypadPeriod", KeyCode::KeypadPeriod},
    {"KeypadDivide", KeyCode::KeypadDivide},
    {"KeypadMultiply", KeyCode::KeypadMultiply},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"KeypadEquals", KeyCode::KeypadEquals},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
    {"F13", KeyCode::F13},
    {"F14", KeyCode::F14},
    {"F15", KeyCode::F15},
    {"Numlock", KeyCode::Numlock},
    {"CapsLock", KeyCode::CapsLock},
    {"ScrollLock", KeyCode::ScrollLock},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightCommand", KeyCode::RightCommand},
    {"LeftCommand", KeyCode::LeftCommand},
    {"LeftWindows", KeyCode::LeftWindows},
    {"RightWindows", KeyCode::RightWindows},
    {"AltGr", KeyCode::AltGr},
    {"Help", KeyCode::Help},
    {"Print", KeyCode::Print},
    {"SysReq", KeyCode::SysReq},
    {"Break", KeyCode::Break},
    {"Menu", KeyCode::Menu},
    {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},
    {"Mouse2", KeyCode::Mouse2},
    {"Mouse3", KeyCode::Mouse3},
    {"Mouse4", KeyCode::Mouse4},
    {"Mouse5", KeyCode::Mouse5},
    {"Mouse6", KeyCode::Mouse6},
};

// Folds only A to Z, independent of the locale; digits and the bytes of multi-byte UTF-8
// characters pass through unchanged. 'Q' is 16 past 'A', so it becomes 'q', 16 past 'a'.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  // The length check keeps b[i] in range in the loop and rules out prefixes: "Esc" (3) never
  // matches "Escape" (6).
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

// Takes the whole name, with no trimming or aliases: "uparrow" gives UpArrow, but "Left Shift"
// fails because its space makes it 10 characters against 9. An empty name matches no row and gives
// nullopt, so callers must test the result before using it.
std::optional<KeyCode> keyCodeFromName(std::string_view name) {
  for (const Named& k : kKeys)
    if (sameName(k.name, name)) return k.key;
  return std::nullopt;
}

// The returned view refers to a string literal, so it stays valid for the whole run and needs no
// copy. It carries the table's capitalisation, and feeding it back to keyCodeFromName finds the
// same code.
std::string_view keyName(KeyCode key) {
  for (const Named& k : kKeys)
    if (k.key == key) return k.name;
  return {};
}

}  // namespace engine
