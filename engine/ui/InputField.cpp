#include "engine/ui/InputField.h"

#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int countChars(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if (!isContinuation(c)) ++n;
  return n;
}

// The first limit characters of s (all of it when limit <= 0).
std::string truncateChars(std::string s, int limit) {
  if (limit <= 0) return s;
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!isContinuation(static_cast<unsigned char>(s[i])) && n++ == limit) {
      s.resize(i);
      break;
    }
  }
  return s;
}

}  // namespace

InputField::InputField() {
  setName("InputField");
  onValueChanged.setContext(this);
  onEndEdit.setContext(this);
}

void InputField::awake() {
  Selectable::awake();
  updateLabel();
}

void InputField::set(std::string text, bool notify) {
  text = truncateChars(std::move(text), characterLimit_);
  if (text == text_) return;
  text_ = std::move(text);
  updateLabel();
  if (notify) onValueChanged.invoke(text_);
}

void InputField::setText(std::string text) { set(std::move(text), true); }
void InputField::setTextWithoutNotify(std::string text) { set(std::move(text), false); }

void InputField::setCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

void InputField::setTextComponent(Text* t) {
  textComponent_ = t;
  updateLabel();
}

void InputField::setPlaceholder(Graphic* g) {
  placeholder_ = g;
  updateLabel();
}

void InputField::updateLabel() {
  if (Text* t = textComponent_.get()) t->setText(focused_ ? text_ + "|" : text_);
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty() && !focused_);
}

void InputField::activateInputField() {
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  updateLabel();
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  updateLabel();
  onEndEdit.invoke(text_);
}

void InputField::typeText(std::string_view utf8) {
  if (!focused_) return;
  std::string next = text_;
  int count = countChars(next);
  for (std::size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    len = std::min(len, utf8.size() - i);
    const bool control = len == 1 && (c < 0x20 || c == 0x7F);
    if (!control) {
      if (characterLimit_ > 0 && count >= characterLimit_) break;
      next.append(utf8.substr(i, len));
      ++count;
    }
    i += len;
  }
  set(std::move(next), true);
}

void InputField::pressKey(KeyCode key) {
  if (!focused_) return;
  switch (key) {
    case KeyCode::Backspace: {
      if (text_.empty()) return;
      std::string next = text_;
      std::size_t i = next.size() - 1;
      while (i > 0 && isContinuation(static_cast<unsigned char>(next[i]))) --i;
      next.resize(i);
      set(std::move(next), true);
      return;
    }
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
    case KeyCode::Escape:
      deactivateInputField();
      return;
    default:
      return;
  }
}

void InputField::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (e.button == PointerButton::Left) activateInputField();
}

void InputField::onDeselect(BaseEventData& e) {
  Selectable::onDeselect(e);
  deactivateInputField();
}

void InputField::onDisable() {
  Selectable::onDisable();
  deactivateInputField();
}

}  // namespace engine
