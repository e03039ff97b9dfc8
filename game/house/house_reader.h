#pragma once
// Walks the house file's JSON: one getter for every field type, each field
// checked against its row of the table (house_fields.h), and every message
// naming the file and the entry. Used by the loader alone.

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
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
  /// absent or wrong (the wrong one is an error).
  template <class V>
  V Get(const json& o, const std::string& entry, std::string_view key, Need need, Range range, V fallback) {
    const json* v = Field(o, entry, key, need);
    if (!v) return fallback;
    const std::string name = "\"" + std::string(key) + "\"";
    if constexpr (std::is_same_v<V, std::string>) {
      if (v->is_string()) return v->get<std::string>();
      Error(entry, name + " must be a text");
    } else if constexpr (std::is_same_v<V, bool>) {
      if (v->is_boolean()) return v->get<bool>();
      Error(entry, name + " must be true or false");
    } else if constexpr (std::is_same_v<V, engine::Color>) {
      engine::Color c;
      if (v->is_string() && engine::ParseHtmlColor(v->get<std::string>(), c)) return c;
      Error(entry, name + " must be a colour such as \"#c8b491\"");
    } else if constexpr (std::is_same_v<V, engine::Vec3> || std::is_same_v<V, std::optional<engine::Vec3>>) {
      if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() && (*v)[2].is_number()) {
        bool inside = true;
        for (const json& c : *v) inside = inside && InRange(c, range);
        if (inside) return engine::Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
        Error(entry, name + " " + v->dump() + " lies outside " + RangeText(range) + " in some coordinate");
      } else {
        Error(entry, name + " must be three numbers [x, y, z]");
      }
    } else {
      constexpr bool whole = std::is_integral_v<V>;
      if (whole ? !v->is_number_integer() : !v->is_number()) {
        Error(entry, name + (whole ? " must be a whole number" : " must be a number"));
      } else if (!InRange(*v, range)) {
        Error(entry, name + " " + v->dump() + " lies outside " + RangeText(range));
      } else {
        return static_cast<V>(v->get<double>());
      }
    }
    return fallback;
  }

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

/// Reads every row of `fields` from `o` into `into`, keeping the defaults of absent optional rows.
template <class T>
void ReadFields(Reader& r, const nlohmann::json& o, const std::string& entry, std::span<const Field<T>> fields, T& into) {
  for (const Field<T>& f : fields)
    std::visit(
        [&](auto ref) {
          auto& slot = ref(into);
          slot = r.Get(o, entry, f.key, f.need, f.range, slot);
        },
        f.ref);
}

}  // namespace house
