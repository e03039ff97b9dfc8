#pragma once
// Walks the house file's JSON: one getter for every field type, each field
// checked against its row of the table (house_fields.h), and every message
// naming the file and the entry. Used by the loader alone.

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/house/house_fields.h"

namespace house {

/// A text from the file, quoted for a message: control bytes and quotes escaped.
std::string Quoted(const std::string& text);

class Reader {
 public:
  using json = nlohmann::json;

  Reader(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

  void Error(const std::string& entry, const std::string& what) { errors_.push_back(file_ + ": " + entry + ": " + what); }

  const json* Field(const json& object, const std::string& entry, std::string_view key, Need need) {
    auto it = object.find(key);
    if (it == object.end()) {
      if (need == Need::kRequired) Error(entry, "missing \"" + std::string(key) + "\"");
      return nullptr;
    }
    return &*it;
  }

  /// The value of `key` in `o` as a V, within `range`; `fallback` when it is
  /// absent or wrong (the wrong one is an error). Made in house_reader.cpp for
  /// each type a field may have (FieldRef), so that the loader's many tables
  /// call one copy each instead of inlining it into every row's reader.
  template <class V>
  V Get(const json& o, const std::string& entry, std::string_view key, Need need, Range range, V fallback);

  /// The list under `key` (an error when present and not a list, or longer than `max`).
  const json* List(const json& o, const std::string& entry, std::string_view key, Need need, std::size_t max) {
    const json* v = Field(o, entry, key, need);
    if (!v) return nullptr;
    if (!v->is_array()) {
      Error(entry, "\"" + std::string(key) + "\" must be a list");
      return nullptr;
    }
    if (v->size() > max) {
      Error(entry, "\"" + std::string(key) + "\" holds " + std::to_string(v->size()) + " entries; at most " +
                       std::to_string(max) + " are read");
      return nullptr;
    }
    return v;
  }

 private:
  static bool InRange(const json& number, Range range) {
    const double d = number.get<double>();
    return std::isfinite(d) && d >= range.min && d <= range.max;
  }
  static std::string RangeText(Range range);

  const std::string& file_;
  std::vector<std::string>& errors_;
};

/// Reads every row of `fields` from `o` into `into`, keeping the defaults of
/// absent optional rows. Made in house_reader.cpp for each entry type of the
/// tables (HouseFields).
template <class T>
void ReadFields(Reader& r, const nlohmann::json& o, const std::string& entry, std::span<const Field<T>> fields, T& into);

}  // namespace house
