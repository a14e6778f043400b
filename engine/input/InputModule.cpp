/*
 * Polls SDL once per input step and turns its events into the engine's raw input. Quit, focus,
 * foreground and window size changes take effect at once while polling; keys, text, pointers and
 * accelerometer readings are queued with input_detail::push() and land when step() runs at the end
 * of input(). SDL positions become drawable pixels with a bottom-left origin on the way in, and
 * SDL finger ids become small numbers. Accelerometers are opened once, on the first input() after
 * SDL video is up.
 */
#include "engine/input/InputModule.h"

#include <SDL.h>

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/AppEvents.h"
#include "engine/input/detail/InputState.h"

namespace engine {

namespace {

using input_detail::RawEvent;

// SDL gives keys that have no character a code far above 127, so those need the table. Returns 0
// for a key with no counterpart, which handle() drops.
int keyCodeOf(SDL_Keycode k) {
  if (k > 0 && k < 128) return static_cast<int>(k);  // ASCII range matches
  switch (k) {
    case SDLK_UP: return static_cast<int>(KeyCode::UpArrow);
    case SDLK_DOWN: return static_cast<int>(KeyCode::DownArrow);
    case SDLK_RIGHT: return static_cast<int>(KeyCode::RightArrow);
    case SDLK_LEFT: return static_cast<int>(KeyCode::LeftArrow);
    case SDLK_INSERT: return static_cast<int>(KeyCode::Insert);
    case SDLK_HOME: return static_cast<int>(KeyCode::Home);
    case SDLK_END: return static_cast<int>(KeyCode::End);
    case SDLK_PAGEUP: return static_cast<int>(KeyCode::PageUp);
    case SDLK_PAGEDOWN: return static_cast<int>(KeyCode::PageDown);
    case SDLK_KP_0: return static_cast<int>(KeyCode::Keypad0);
    case SDLK_KP_1: return static_cast<int>(KeyCode::Keypad1);
    case SDLK_KP_2: return static_cast<int>(KeyCode::Keypad2);
    case SDLK_KP_3: return static_cast<int>(KeyCode::Keypad3);
    case SDLK_KP_4: return static_cast<int>(KeyCode::Keypad4);
    case SDLK_KP_5: return static_cast<int>(KeyCode::Keypad5);
    case SDLK_KP_6: return static_cast<int>(KeyCode::Keypad6);
    case SDLK_KP_7: return static_cast<int>(KeyCode::Keypad7);
    case SDLK_KP_8: return static_cast<int>(KeyCode::Keypad8);
    case SDLK_KP_9: return static_cast<int>(KeyCode::Keypad9);
    case SDLK_KP_PERIOD: return static_cast<int>(KeyCode::KeypadPeriod);
    case SDLK_KP_DIVIDE: return static_cast<int>(KeyCode::KeypadDivide);
    case SDLK_KP_MULTIPLY: return static_cast<int>(KeyCode::KeypadMultiply);
    case SDLK_KP_MINUS: return static_cast<int>(KeyCode::KeypadMinus);
    case SDLK_KP_PLUS: return static_cast<int>(KeyCode::KeypadPlus);
    case SDLK_KP_ENTER: return static_cast<int>(KeyCode::KeypadEnter);
    case SDLK_KP_EQUALS: return static_cast<int>(KeyCode::KeypadEquals);
    case SDLK_NUMLOCKCLEAR: return static_cast<int>(KeyCode::Numlock);
    case SDLK_CAPSLOCK: return static_cast<int>(KeyCode::CapsLock);
    case SDLK_SCROLLLOCK: return static_cast<int>(KeyCode::ScrollLock);
    case SDLK_RSHIFT: return static_cast<int>(KeyCode::RightShift);
    case SDLK_LSHIFT: return static_cast<int>(KeyCode::LeftShift);
    case SDLK_RCTRL: return static_cast<int>(KeyCode::RightControl);
    case SDLK_LCTRL: return static_cast<int>(KeyCode::LeftControl);
    case SDLK_RALT: return static_cast<int>(KeyCode::RightAlt);
    case SDLK_LALT: return static_cast<int>(KeyCode::LeftAlt);
    case SDLK_LGUI: return static_cast<int>(KeyCode::LeftWindows);
    case SDLK_RGUI: return static_cast<int>(KeyCode::RightWindows);
    case SDLK_MODE: return static_cast<int>(KeyCode::AltGr);
    case SDLK_HELP: return static_cast<int>(KeyCode::Help);
    case SDLK_PRINTSCREEN: return static_cast<int>(KeyCode::Print);
    case SDLK_SYSREQ: return static_cast<int>(KeyCode::SysReq);
    case SDLK_PAUSE: return static_cast<int>(KeyCode::Pause);
    case SDLK_MENU: return static_cast<int>(KeyCode::Menu);
    case SDLK_CLEAR: return static_cast<int>(KeyCode::Clear);
    default: break;
  }
  // SDL numbers F1 to F12 in one run and F13 onward in another, so the ranges are mapped apart: F5
  // gives KeyCode::F1 + 4.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<int>(KeyCode::F1) + (k - SDLK_F1);
  if (k >= SDLK_F13 && k <= SDLK_F15) return static_cast<int>(KeyCode::F13) + (k - SDLK_F13);
  return 0;
}

// Result 0 means a button that makes no pointer event, such as a side button; it is also finger
// 0's id, so callers must test for it before any remapping.
int pointerOfButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return -1;
    case SDL_BUTTON_RIGHT: return -2;
    case SDL_BUTTON_MIDDLE: return -3;
    default: return 0;
  }
}

// On a high-density display the drawable can be larger than the window in points, so it is asked
// first. The window size stands in when that fails, and a size without area leaves Screen as it
// was.
void updateScreenSize(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  if (!w) return;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  if (dw <= 0 || dh <= 0) SDL_GetWindowSize(w, &dw, &dh);
  if (dw > 0 && dh > 0) Screen::setSize(dw, dh);
}

}  // namespace

struct InputModule::Impl {
  bool sensorsOpened = false;
  std::vector<SDL_Sensor*> sensors;
  // SDL finger id to engine finger id, for fingers now down.
  std::map<SDL_FingerID, int> fingers;

  // Window points to drawable pixels, bottom-left origin.
  static Vector2 toPixels(Uint32 windowId, float x, float y) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (w) {
      SDL_GetWindowSize(w, &ww, &wh);
      SDL_GL_GetDrawableSize(w, &dw, &dh);
      if (dw <= 0 || dh <= 0) {
        dw = ww;
        dh = wh;
      }
    }
    // Example: a 400 x 300 window with an 800 x 600 drawable scales by 2, so point (100, 50)
    // becomes (200, 600 - 100) = (200, 500).
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
  }

  // SDL gives touch positions as 0 to 1 fractions with y down: (0.25, 0.25) on an 800 x 600 screen
  // becomes (200, 450).
  static Vector2 fingerPixels(float nx, float ny) {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    return {nx * w, (1.0f - ny) * h};
  }

  // Finds the engine id of an SDL finger. With create, a new finger gets the lowest number not in
  // use: with 0 and 2 down it gets 1. Without create an unknown finger gives a negative value,
  // which callers reject with id >= 0; it must not be passed on, as negative ids mean mouse
  // buttons.
  int fingerId(SDL_FingerID f, bool create) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!create) return -1000;
    int id = 0;
    for (bool taken = true; taken; ++id) {
      taken = false;
      for (auto& [k, v] : fingers)
        if (v == id) taken = true;
      if (!taken) break;
    }
    fingers[f] = id;
    return id;
  }

  void openSensors() {
    // Set before anything can fail, so a system without sensors is not probed again every frame.
    sensorsOpened = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      if (SDL_Sensor* s = SDL_SensorOpen(i)) sensors.push_back(s);
    }
    input_detail::setHasSensor(!sensors.empty());
    if (!sensors.empty()) Device::mutableFacts().hasAccelerometer = true;
    if (SDL_GetNumTouchDevices() > 0) Input::setTouchSupported(true);
  }

  // Runs from both shutdown() and the destructor; the emptied list makes a second call do nothing.
  void closeSensors() {
    for (SDL_Sensor* s : sensors) SDL_SensorClose(s);
    sensors.clear();
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: Application::quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: AppEvents::raiseForeground(false); break;
      case SDL_APP_DIDENTERFOREGROUND: AppEvents::raiseForeground(true); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: AppEvents::raiseFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: AppEvents::raiseFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: AppEvents::raiseForeground(false); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: AppEvents::raiseForeground(true); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: updateScreenSize(e.window.windowID); break;
          case SDL_WINDOWEVENT_CLOSE: Application::quit(); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        int code = keyCodeOf(e.key.keysym.sym);
        if (code == 0) break;
        input_detail::push(
            {e.type == SDL_KEYDOWN ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp, code});
        break;
      }
      case SDL_TEXTINPUT: {
        RawEvent r{RawEvent::Kind::Text};
        r.name = e.text.text;
        input_detail::push(std::move(r));
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come on their own
        Vector2 p = toPixels(e.motion.windowID, static_cast<float>(e.motion.x),
                             static_cast<float>(e.motion.y));
        push(RawEvent::Kind::MouseMove, 0, p);
        for (int b : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE})
          if (e.motion.state & SDL_BUTTON(b)) {
            int id = pointerOfButton(static_cast<Uint8>(b));
            if (id == -1 && mouseIsFinger()) id = 0;
            push(RawEvent::Kind::PointerMove, id, p);
          }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL also makes mouse events out of touches; taking them would count a tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int id = pointerOfButton(e.button.button);
        if (id == 0) break;
        // Must follow the 0 test above, because 0 now means finger 0.
        if (id == -1 && mouseIsFinger()) id = 0;
        Vector2 p = toPixels(e.button.windowID, static_cast<float>(e.button.x),
                             static_cast<float>(e.button.y));
        push(e.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::PointerDown : RawEvent::Kind::PointerUp,
             id, p);
        break;
      }
      case SDL_FINGERDOWN: {
        int id = fingerId(e.tfinger.fingerId, true);
        push(RawEvent::Kind::PointerDown, id, fingerPixels(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERMOTION: {
        int id = fingerId(e.tfinger.fingerId, false);
        if (id >= 0) push(RawEvent::Kind::PointerMove, id, fingerPixels(e.tfinger.x, e.tfinger.y));
        break;
      }
      case SDL_FINGERUP: {
        int id = fingerId(e.tfinger.fingerId, false);
        if (id >= 0) push(RawEvent::Kind::PointerUp, id, fingerPixels(e.tfinger.x, e.tfinger.y));
        // Frees the number for the next finger; step() still sees this up before that finger's
        // down, as the queue keeps order.
        fingers.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_SENSORUPDATE: {
        // A phone flat and face up measures +9.80665 on z, because the sensor reports the push of
        // the table; times -1 / 9.80665 that is -1.
        RawEvent r{RawEvent::Kind::Acceleration};
        // Specific force in m/s^2, device axes; the game reads gravity's
        // direction in g, so flat face up is (0, 0, -1).
        r.vector = Vector3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) *
                   (-1.0f / SDL_STANDARD_GRAVITY);
        input_detail::push(r);
        break;
      }
      default: break;
    }
  }

  // Posing as a touch device without a touch screen: the left button is a finger.
  static bool mouseIsFinger() {
    return Device::facts().hasTouchScreen && SDL_GetNumTouchDevices() == 0;
  }

  // Desktop SDL sends text from the start; phones show their keyboard only
  // while text input runs. Either way it runs only while a field wants it.
  static void syncTextInput() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const bool wanted = input_detail::textInputWanted();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
  }

  static void push(RawEvent::Kind kind, int id, Vector2 p) {
    RawEvent r{kind, id};
    r.position = p;
    input_detail::push(r);
  }
};

InputModule::InputModule() : impl_(std::make_unique<Impl>()) {}
InputModule::~InputModule() { impl_->closeSensors(); }

void InputModule::input() {
  // Without SDL events the step still runs, so injected input works in a program with no window.
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    if (!impl_->sensorsOpened && SDL_WasInit(SDL_INIT_VIDEO)) impl_->openSensors();
    // Before polling, so a field that took focus last frame can get text in this one.
    Impl::syncTextInput();
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e);
  }
  // Comes after polling so that this frame's device events are in the queue. Unscaled time keeps
  // the axes and tilt moving when game time is slowed or stopped.
  input_detail::step(Time::unscaledDeltaTime());
}

void InputModule::shutdown() { impl_->closeSensors(); }

// Repeated calls give back the module already installed; a second one would split SDL's events
// between two pollers and run step() twice a frame.
InputModule* installInput(Engine& engine) {
  if (auto* m = engine.module<InputModule>()) return m;
  return engine.addModule(std::make_unique<InputModule>());
}

}  // namespace engine
