// The JSON record reader on any text: it never throws or crashes, and what
// it read writes back as JSON that reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace {

struct Inner {
  bool on = false;
  int count = 0;
  std::string label;
  std::vector<float> values;

  void describe(engine::JsonFields& f) {
    f.field("on", on);
    f.field("count", count);
    f.field("label", label);
    f.field("values", values);
  }
  bool operator==(const Inner&) const = default;
};

// One member of every kind the reader takes.
struct Record {
  bool flag = true;
  int number = 1;
  float scale = 1.5f;
  double ratio = 0.25;
  std::string name = "none";
  Inner inner;
  std::optional<Inner> maybe;
  std::vector<int> ints;
  std::vector<std::string> texts;
  std::vector<Inner> list;
  std::vector<std::optional<int>> gaps;
  std::optional<std::vector<std::optional<std::string>>> nested;
  std::vector<std::vector<double>> grid;

  void describe(engine::JsonFields& f) {
    f.field("flag", flag);
    f.field("number", number);
    f.field("scale", scale);
    f.field("ratio", ratio);
    f.field("name", name);
    f.field("inner", inner);
    f.field("maybe", maybe);
    f.field("ints", ints);
    f.field("texts", texts);
    f.field("list", list);
    f.field("gaps", gaps);
    f.field("nested", nested);
    f.field("grid", grid);
  }
  bool operator==(const Record&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The first byte picks tight limits now and then, so they are met too.
  engine::JsonLimits limits;
  if (size > 0 && data[0] == '\t') limits = {64, 3};

  Record record;
  if (!engine::readJson(text, record, limits)) return 0;
  const std::string written = engine::writeJson(record);
  // Written floats take more room than "0" did, so the size limit is lifted
  // for the second read; the depth is the record's own.
  Record back;
  if (!engine::readJson(written, back, {std::numeric_limits<std::size_t>::max(), 32})) std::abort();
  if (engine::writeJson(back) != written) std::abort();
  return 0;
}
