#pragma once
// One analytics parameter value, kept as the event will send it: a signed
// integer of 32 or 64 bits (int, long, long long) as an integer, a float or
// a double as floating point, no value as "", anything else as its text: a
// bool as "true" or "false", a character as itself, other integer widths and
// decimals as their number, an enumeration as what its toString gives (found
// beside the enumeration) or else its number, any other streamable value as
// what it prints.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace game {

namespace event_value_detail {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { toString(e) } -> std::convertible_to<std::string_view>;
};

template <class T>
concept Streamable = requires(std::ostream& out, const T& v) { out << v; };

}  // namespace event_value_detail

class EventValue {
 public:
  using Sent = std::variant<std::int64_t, double, std::string>;

  EventValue() = default;
  EventValue(std::nullptr_t) {}
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, EventValue> &&
             !std::same_as<std::remove_cvref_t<T>, std::nullptr_t>)
  EventValue(T&& value) : sent_(classify(std::forward<T>(value))) {}

  const Sent& sent() const { return sent_; }

 private:
  template <class T>
  static Sent classify(T&& value) {
    using V = std::remove_cvref_t<T>;
    namespace d = event_value_detail;
    if constexpr (std::is_same_v<V, bool>) {
      return std::string(value ? "true" : "false");
    } else if constexpr (std::is_same_v<V, char>) {
      return std::string(1, value);
    } else if constexpr (std::is_integral_v<V>) {
      if constexpr (std::is_signed_v<V> && (sizeof(V) == 4 || sizeof(V) == 8))
        return static_cast<std::int64_t>(value);
      else
        return std::to_string(value);
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
      return static_cast<double>(value);
    } else if constexpr (std::is_same_v<V, long double>) {
      std::ostringstream out;
      out.precision(std::numeric_limits<long double>::digits10);
      out << value;
      return out.str();
    } else if constexpr (std::is_pointer_v<V> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, char>) {
      return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (d::NamedEnum<V>) {
      return std::string(std::string_view(toString(value)));
    } else if constexpr (std::is_enum_v<V>) {
      return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else {
      static_assert(d::Streamable<V>, "an event parameter needs a text form");
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }

  Sent sent_ = std::string();
};

// Parameter name -> value, sent in this order.
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

}  // namespace game
