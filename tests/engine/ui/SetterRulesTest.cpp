// Change events fire only when the stored value changes; the "without
// notify" setters never fire; values are clamped (and rounded for whole
// numbers); code can raise the events itself.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "UiTestSupport.h"

using namespace engine;

namespace {

// Adds nothing to the base fixture. GoogleTest builds a new fixture for each TEST_F, so tests
// share no state, but the cases in one table run on the same engine and canvas. That is why the
// loops make a new widget for each case.
class SetterRulesTest : public uitest::UiTest {};

// One run of a slider with the range 0 to 10, starting at 0. `events` holds the whole expected
// sequence of notified values, so an empty list means that no listener may run.
struct SliderCase {
  const char* name;
  std::function<void(Slider&)> act;
  float expected;
  std::vector<float> events;
};

}  // namespace

TEST_F(SetterRulesTest, Slider) {
  const SliderCase cases[] = {
      {"a new value notifies", [](Slider& s) { s.setValue(5); }, 5, {5}},
      {"the same value does not", [](Slider& s) { s.setValue(0); }, 0, {}},
      {"above the range clamps", [](Slider& s) { s.setValue(15); }, 10, {10}},
      {"below the range at the minimum is no change", [](Slider& s) { s.setValue(-3); }, 0, {}},
      {"without notify", [](Slider& s) { s.setValueWithoutNotify(7); }, 7, {}},
      {"whole numbers round halves to even",
       [](Slider& s) {
         // The value is still 0 here, so the switch itself raises nothing. 2.5 then lies halfway
         // between 2 and 3 and goes to the even 2, where rounding halves up would give 3.
         s.setWholeNumbers(true);
         s.setValue(2.5f);
       },
       2, {2}},
      {"whole numbers round 3.5 up", [](Slider& s) {
         // 3.5 lies halfway between 3 and 4 and the even neighbour is 4. Truncation would give 3,
         // so this case and the one before pin the rule from both sides.
         s.setWholeNumbers(true);
         s.setValue(3.5f);
       }, 4, {4}},
      {"switching to whole numbers re-applies the rule",
       [](Slider& s) {
         // Stored quietly, so the single event with 2 can only come from the switch to whole
         // numbers.
         s.setValueWithoutNotify(2.4f);
         s.setWholeNumbers(true);
       },
       2, {2}},
      {"a smaller maximum clamps the value",
       [](Slider& s) {
         // 8 fits the range and is stored without an event. Lowering the maximum to 5 then moves
         // the value, and that counts as a change that notifies.
         s.setValueWithoutNotify(8);
         s.setMaxValue(5);
       },
       5, {5}},
      {"a range that still holds the value is quiet",
       [](Slider& s) {
         s.setValueWithoutNotify(3);
         s.setMaxValue(20);
       },
       3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* s = createUiObject("Slider", canvasObject)->addComponent<Slider>();
    // Set before the listener is attached, so it cannot add to `seen`. The value stays at the
    // minimum of 0, which the cases expecting no change rely on.
    s->setMaxValue(10);
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    c.act(*s);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
    // Comparing whole vectors checks the number and the order of the events as well as their
    // values, so a duplicate notification fails too.
    EXPECT_EQ(seen, c.events);
  }
}

TEST_F(SetterRulesTest, Toggle) {
  struct Case {
    const char* name;
    bool start;
    // Runs once the start state is set and the listener is attached.
    std::function<void(Toggle&)> act;
    bool expected;
    std::vector<bool> events;
  };
  const Case cases[] = {
      {"on from off notifies", false, [](Toggle& t) { t.setIsOn(true); }, true, {true}},
      {"on when on is quiet", true, [](Toggle& t) { t.setIsOn(true); }, true, {}},
      {"off without notify", true, [](Toggle& t) { t.setIsOnWithoutNotify(false); }, false, {}},
      {"raised by code keeps the value", false, [](Toggle& t) { t.onValueChanged.invoke(true); },
       false, {true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* t = createUiObject("Toggle", canvasObject)->addComponent<Toggle>();
    // The quiet setter is used ahead of the listener, so a toggle that starts on has nothing
    // recorded yet.
    t->setIsOnWithoutNotify(c.start);
    std::vector<bool> seen;
    t->onValueChanged.addListener([&](bool v) { seen.push_back(v); });
    c.act(*t);
    // In the case raised by code the listener hears true while the toggle still reads false:
    // invoking the event does not write the value.
    EXPECT_EQ(t->isOn(), c.expected);
    EXPECT_EQ(seen, c.events);
  }
}

TEST_F(SetterRulesTest, ToggleGroupKeepsOneOn) {
  auto* group = createUiObject("Group", canvasObject)->addComponent<ToggleGroup>();
  std::vector<std::string> seen;
  std::vector<Toggle*> t;
  for (const char* n : {"A", "B", "C"}) {
    auto* tg = createUiObject(n, canvasObject)->addComponent<Toggle>();
    // Joined while the toggles are all off and before the listener exists, so the record starts
    // empty.
    tg->setGroup(group);
    // `n` is captured by value because the loop variable changes on each pass; it points to a
    // string literal, which outlives the loop. Entries read "A+" for on and "A-" for off.
    tg->onValueChanged.addListener([&seen, n](bool v) { seen.push_back(std::string(n) + (v ? "+" : "-")); });
    t.push_back(tg);
  }
  t[0]->setIsOn(true);
  t[1]->setIsOn(true);
  // Switching B on makes the group switch A off, and A's event comes before B's own.
  EXPECT_EQ(seen, (std::vector<std::string>{"A+", "A-", "B+"}));
  EXPECT_FALSE(t[0]->isOn());
  seen.clear();
  t[1]->setIsOn(false);  // the last one on stays on
  EXPECT_TRUE(t[1]->isOn());
  EXPECT_TRUE(seen.empty());
  t[2]->setIsOnWithoutNotify(true);  // the others go off quietly too
  EXPECT_FALSE(t[1]->isOn());
  EXPECT_TRUE(seen.empty());
  // With this allowed, C may go off although it is the last one on. `seen` was still empty, so
  // "C-" has to be the only event.
  group->setAllowSwitchOff(true);
  t[2]->setIsOn(false);
  EXPECT_FALSE(group->anyTogglesOn());
  EXPECT_EQ(seen, (std::vector<std::string>{"C-"}));
}

TEST_F(SetterRulesTest, Dropdown) {
  // `caption` is the text the label must show after the action, whether or not an event was
  // raised.
  struct Case {
    const char* name;
    std::function<void(Dropdown&)> act;
    int expected;
    std::vector<int> events;
    const char* caption;
  };
  const Case cases[] = {
      {"a new value notifies", [](Dropdown& d) { d.setValue(2); }, 2, {2}, "High"},
      {"beyond the entries clamps", [](Dropdown& d) { d.setValue(7); }, 2, {2}, "High"},
      {"below zero clamps to the same value", [](Dropdown& d) { d.setValue(-1); }, 0, {}, "Low"},
      {"without notify", [](Dropdown& d) { d.setValueWithoutNotify(1); }, 1, {}, "Medium"},
      {"clamped without notify", [](Dropdown& d) { d.setValueWithoutNotify(9); }, 2, {}, "High"},
      {"clearing the options", [](Dropdown& d) {
         // Chosen quietly first, so that clearing has a value other than 0 to reset. The reset
         // must raise no event and must empty the caption.
         d.setValueWithoutNotify(2);
         d.clearOptions();
       }, 0, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = createUiObject("Dropdown", canvasObject);
    auto* caption = createUiObject("Label", g)->addComponent<Text>();
    auto* d = g->addComponent<Dropdown>();
    // Three entries make 2 the highest index, so 7 and 9 both end at 2, "High".
    d->addOptions({"Low", "Medium", "High"});
    d->setCaptionText(caption);
    std::vector<int> seen;
    d->onValueChanged.addListener([&](int v) { seen.push_back(v); });
    c.act(*d);
    EXPECT_EQ(d->value(), c.expected);
    EXPECT_EQ(seen, c.events);
    EXPECT_EQ(caption->text(), c.caption);
  }
}

TEST_F(SetterRulesTest, DropdownRefreshShownValue) {
  GameObject* g = createUiObject("Dropdown", canvasObject);
  auto* caption = createUiObject("Label", g)->addComponent<Text>();
  auto* d = g->addComponent<Dropdown>();
  d->setCaptionText(caption);
  d->setOptions({{"Off", nullptr}, {"On", nullptr}});
  d->setValueWithoutNotify(1);
  // Overwrites the label without the dropdown's knowledge. The refresh must bring back the text of
  // entry 1, with no change of value to prompt it.
  caption->setText("stale");
  d->refreshShownValue();
  EXPECT_EQ(caption->text(), "On");
}

TEST_F(SetterRulesTest, InputField) {
  struct Case {
    const char* name;
    std::function<void(InputField&)> act;
    const char* expected;
    std::vector<std::string> events;
  };
  // Some literals are split, as in "\xAF" "b\xF5z", because a hex escape takes in the hex digits
  // that follow it and would swallow the b.
  const Case cases[] = {
      {"new text notifies", [](InputField& f) { f.setText("abc"); }, "abc", {"abc"}},
      {"the limit cuts", [](InputField& f) { f.setText("abcdefgh"); }, "abcde", {"abcde"}},
      {"the limit counts characters, not bytes", [](InputField& f) { f.setText("\xC3\xA9t\xC3\xA9s!!"); },
       "\xC3\xA9t\xC3\xA9s!", {"\xC3\xA9t\xC3\xA9s!"}},
      {"the same text is quiet", [](InputField& f) {
         // Puts the same text in place without an event, so that setText finds nothing to change.
         f.setTextWithoutNotify("abc");
         f.setText("abc");
       }, "abc", {}},
      {"without notify", [](InputField& f) { f.setTextWithoutNotify("zz"); }, "zz", {}},
      {"stray continuation bytes count as nothing and stay out",
       [](InputField& f) { f.setText("ab" + std::string(5000, '\x80') + "cdefg"); }, "abcde", {"abcde"}},
      {"invalid lead bytes stay out", [](InputField& f) { f.setText("a\xFF\xC0\xAF" "b\xF5z"); }, "abz", {"abz"}},
      {"a cut sequence stays out", [](InputField& f) { f.setText("ab\xE2\x82"); }, "ab", {"ab"}},
      {"controls stay out", [](InputField& f) { f.setText("a\tb\x7F\xC2\x85" "c\xC2\x9F"); }, "abc", {"abc"}},
      {"bidirectional controls stay out",
       [](InputField& f) { f.setText("a\u202Eb\u202Ac\u2066d\u2069"); }, "abcd", {"abcd"}},
      {"typing follows the same rules", [](InputField& f) {
         f.activateInputField();
         // Only x and y survive. The last two bytes open a three-byte sequence that the call does
         // not finish, so they are dropped.
         f.typeText(std::string(5000, '\x80') + "\u202Ex\xC2\x85y\xE2\x82");
         // \xA9 would complete the sequence cut off in the previous call. Nothing is carried over
         // between calls, so it counts as a stray byte and only z is added.
         f.typeText("\xA9z");
       }, "xyz", {"xy", "xyz"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* f = createUiObject("Field", canvasObject)->addComponent<InputField>();
    // "\xC3\xA9t\xC3\xA9s!!" has 6 characters in 8 bytes, so a limit of 5 removes one "!" and
    // leaves 7 bytes. The 5000 stray bytes use up none of the limit, so "cde" still fits after
    // "ab".
    f->setCharacterLimit(5);
    std::vector<std::string> seen;
    f->onValueChanged.addListener([&](const std::string& s) { seen.push_back(s); });
    c.act(*f);
    EXPECT_EQ(f->text(), c.expected);
    EXPECT_EQ(seen, c.events);
  }
}
