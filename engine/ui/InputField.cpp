/*
 * Keeps a line of text, its focus state and the label that shows them in step. Typing, Backspace
 * and both setters go through set(), the one place where the text changes, so cleaning, limit,
 * label and event apply alike. Focus is paired with the platform's text input: activating starts
 * it, deactivating stops it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8Text.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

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
  // Cleaning comes before counting, so characters it drops do not use up the limit.
  text = utf8::leadingChars(utf8::cleaned(text), characterLimit_);
  // Typing into a full field ends here: the cut text equals the held one, and no event is raised.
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
  // The cursor bar exists in the label alone; text_ never receives it.
  if (Text* t = textComponent_.get()) t->setText(focused_ ? text_ + "|" : text_);
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty() && !focused_);
}

void InputField::activateInputField() {
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  Input::startTextInput();
  updateLabel();
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again returns at once
  // instead of raising onEndEdit twice.
  focused_ = false;
  Input::stopTextInput();
  updateLabel();
  onEndEdit.invoke(text_);
}

void InputField::typeText(std::string_view typed) {
  if (!focused_) return;
  set(text_ + std::string(typed), true);
}

void InputField::pressKey(KeyCode key) {
  if (!focused_) return;
  switch (key) {
    case KeyCode::Backspace: {
      if (text_.empty()) return;
      std::string next = text_;
      // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for "a" plus the two
      // bytes C3 A9, i goes from 2 to 1 and "a" remains.
      std::size_t i = next.size() - 1;
      while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80) --i;
      next.resize(i);
      set(std::move(next), true);
      return;
    }
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
    // Escape ends the edit just as Return does; the typed text is kept.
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

// Disabling a focused field also ends its edit, so the text input stops and onEndEdit is raised.
void InputField::onDisable() {
  Selectable::onDisable();
  deactivateInputField();
}

}  // namespace engine
