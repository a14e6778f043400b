#pragma once
// Application focus and foreground changes. The input step raises them from
// the window's events; code that must pause (sound) or resume (ads) on them
// subscribes here. Listeners run on the main thread; a throwing listener is
// logged and the others still run.

#include <functional>

namespace engine::AppEvents {

// Called with true when the window gains focus, false when it loses it.
// Returns an id for remove().
int onFocus(std::function<void(bool focused)> listener);
// Called with true when the application comes to the foreground (window
// shown or restored), false when it goes to the background (minimised).
int onForeground(std::function<void(bool foreground)> listener);
void remove(int id);

// Raise the events (the platform does; tests may). Application::isFocused
// follows raiseFocus. A value equal to the current one raises nothing.
void raiseFocus(bool focused);
void raiseForeground(bool foreground);
bool isForeground();

}  // namespace engine::AppEvents
