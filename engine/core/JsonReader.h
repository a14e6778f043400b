#pragma once
// Reads JSON text into plain records, and writes records back as JSON.
// Input is treated as untrusted: text over the size limit or nested deeper
// than the depth limit is refused before it is parsed, and nothing throws.
//
// A record lists its members once, by their exact JSON names:
//   struct Placement {
//     bool enabled = true;
//     std::string android;
//     void describe(JsonFields& f) { f.field("enabled", enabled); f.field("android", android); }
//   };
// Reading: a missing member keeps its default; a member of the wrong type
// keeps its default and logs one warning naming it; unknown members are
// ignored. Supported members: bool, int, float, double, std::string, records,
// std::vector<T> and std::optional<T> of those (an absent or null optional
// stays empty). Writing leaves an empty optional member out and writes an
// empty optional inside an array as null.

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = 1 << 20;
  int maxDepth = 32;  // nested objects and arrays; a bare value is depth 0
};

struct JsonResult {
  bool ok = false;
  std::string error;  // empty when ok

  explicit operator bool() const { return ok; }
  static JsonResult success() { return {true, {}}; }
  static JsonResult failure(std::string message) { return {false, std::move(message)}; }
};

// Parses a whole document. Never throws.
JsonResult parseJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits = {});

class JsonFields;

template <class T>
concept JsonRecord = requires(T& record, JsonFields& fields) { record.describe(fields); };

class JsonFields {
 public:
  // Fields that read members of `object`; `path` prefixes member names in warnings.
  static JsonFields reader(const nlohmann::json& object, std::string path = {}) {
    JsonFields f;
    f.in_ = &object;
    f.path_ = std::move(path);
    return f;
  }
  // Fields that write members into `object`.
  static JsonFields writer(nlohmann::json& object) {
    JsonFields f;
    f.out_ = &object;
    return f;
  }

  bool reading() const { return in_ != nullptr; }

  template <class T>
  void field(const char* name, T& member);

  // Reading one value; false (after a warning naming `path`) leaves `out` as it was.
  static bool read(const nlohmann::json& v, bool& out, const std::string& path);
  static bool read(const nlohmann::json& v, int& out, const std::string& path);
  static bool read(const nlohmann::json& v, float& out, const std::string& path);
  static bool read(const nlohmann::json& v, double& out, const std::string& path);
  static bool read(const nlohmann::json& v, std::string& out, const std::string& path);
  template <JsonRecord T>
  static bool read(const nlohmann::json& v, T& out, const std::string& path);
  template <class T>
  static bool read(const nlohmann::json& v, std::vector<T>& out, const std::string& path);
  template <class T>
  static bool read(const nlohmann::json& v, std::optional<T>& out, const std::string& path);

  static nlohmann::json write(bool v) { return v; }
  static nlohmann::json write(int v) { return v; }
  static nlohmann::json write(float v) { return v; }
  static nlohmann::json write(double v) { return v; }
  static nlohmann::json write(const std::string& v) { return v; }
  template <JsonRecord T>
  static nlohmann::json write(const T& v);
  template <class T>
  static nlohmann::json write(const std::vector<T>& v);
  template <class T>
  static nlohmann::json write(const std::optional<T>& v);

  // Logs the one warning for a member that does not fit its type.
  static void warnType(const std::string& path, const nlohmann::json& v, const char* expected);
  static void warnRange(const std::string& path, const nlohmann::json& v, const char* type);

 private:
  JsonFields() = default;

  const nlohmann::json* in_ = nullptr;
  nlohmann::json* out_ = nullptr;
  std::string path_;
};

template <class T>
void JsonFields::field(const char* name, T& member) {
  if (out_) {
    nlohmann::json v = write(std::as_const(member));
    if (!v.is_discarded()) (*out_)[name] = std::move(v);
    return;
  }
  if (!in_) return;
  auto it = in_->find(name);
  if (it == in_->end()) return;
  read(*it, member, path_.empty() ? std::string(name) : path_ + "." + name);
}

template <JsonRecord T>
bool JsonFields::read(const nlohmann::json& v, T& out, const std::string& path) {
  if (!v.is_object()) {
    warnType(path, v, "an object");
    return false;
  }
  JsonFields fields = reader(v, path);
  out.describe(fields);
  return true;
}

template <class T>
bool JsonFields::read(const nlohmann::json& v, std::vector<T>& out, const std::string& path) {
  if (!v.is_array()) {
    warnType(path, v, "an array");
    return false;
  }
  // An element of the wrong type takes its type's default; the rest still read.
  std::vector<T> items;
  items.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    T item{};
    read(v[i], item, path + "[" + std::to_string(i) + "]");
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

template <class T>
bool JsonFields::read(const nlohmann::json& v, std::optional<T>& out, const std::string& path) {
  if (v.is_null()) return true;
  T item{};
  if (!read(v, item, path)) return false;
  out = std::move(item);
  return true;
}

template <JsonRecord T>
nlohmann::json JsonFields::write(const T& v) {
  nlohmann::json object = nlohmann::json::object();
  JsonFields fields = writer(object);
  // describe() takes members by reference but a writer only reads them.
  const_cast<T&>(v).describe(fields);
  return object;
}

template <class T>
nlohmann::json JsonFields::write(const std::vector<T>& v) {
  nlohmann::json array = nlohmann::json::array();
  for (const T& item : v) {
    // An empty optional has no place to be left out of; it reads back from null.
    nlohmann::json element = write(item);
    array.push_back(element.is_discarded() ? nlohmann::json(nullptr) : std::move(element));
  }
  return array;
}

template <class T>
nlohmann::json JsonFields::write(const std::optional<T>& v) {
  // An empty optional leaves its member out of the document.
  return v ? write(*v) : nlohmann::json(nlohmann::json::value_t::discarded);
}

// Fills `record` from a JSON object. Members already set are the defaults.
// Never throws; warnings for ill-typed members do not make it fail.
template <JsonRecord Record>
JsonResult readJson(std::string_view text, Record& record, const JsonLimits& limits = {}) {
  nlohmann::json doc;
  if (JsonResult parsed = parseJson(text, doc, limits); !parsed) return parsed;
  if (!doc.is_object()) return JsonResult::failure("JSON document is not an object");
  try {
    JsonFields fields = JsonFields::reader(doc);
    record.describe(fields);
  } catch (const std::exception& e) {
    return JsonResult::failure(std::string("Cannot read JSON record: ") + e.what());
  }
  return JsonResult::success();
}

// The record as a JSON object; indent < 0 writes one line. Invalid UTF-8 in
// texts is replaced rather than refused.
template <JsonRecord Record>
std::string writeJson(const Record& record, int indent = -1) {
  try {
    return JsonFields::write(record).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception&) {
    return "{}";  // only out of memory gets here
  }
}

}  // namespace engine
