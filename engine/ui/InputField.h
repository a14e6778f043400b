#pragma once
// A one-line text entry. A press focuses it and starts the platform's text
// input (a phone shows its keyboard); typed text (UTF-8) goes in at the end,
// up to characterLimit code points (0 for no limit); Backspace removes the
// last code point; Return or a press elsewhere ends the edit, stops the text
// input and raises onEndEdit. setText applies the limit and raises onValueChanged when the
// text changes; setTextWithoutNotify does not raise it. The text held is
// always well-formed UTF-8 without controls or bidirectional controls: typed
// or set, whatever utf8::cleaned leaves out never gets in.

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable {
 public:
  InputField();

  const std::string& text() const { return text_; }
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);
  // Code points (not bytes); 0 means no limit. Not applied to the text held.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit);

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  // The label that shows the text, and what shows while the text is empty.
  Text* textComponent() const { return textComponent_.get(); }
  void setTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void setPlaceholder(Graphic* g);

  bool isFocused() const { return focused_; }
  void activateInputField();
  void deactivateInputField();

  // Keyboard entry (the event system routes these to the focused field).
  void typeText(std::string_view typed);
  void pressKey(KeyCode key);

  void onPointerDown(PointerEventData& e) override;
  void onDeselect(BaseEventData& e) override;
  void onDisable() override;
  void awake() override;

 private:
  void set(std::string text, bool notify);
  void updateLabel();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine
