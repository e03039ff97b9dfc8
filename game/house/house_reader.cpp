/*
 * Turns single JSON values into typed fields and reports the ones that do not fit. ReadFields
 * walks a table of rows and calls Reader::Get once for each row; Get finds the value through
 * Field, checks its type and range, and returns either the value or the fallback it was given.
 * Nothing is thrown for a wrong field: the error goes to the shared list and reading goes on, so
 * one pass can report many problems. The caller must look at that list before using the result.
 */
#include "game/house/house_reader.h"

#include <cstdio>
#include <type_traits>

namespace house {

// The replace handler swaps invalid UTF-8 for a replacement character, where the default one would
// throw while a message is being built.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Reader::RangeText(Range range) {
  auto number = [](double v) {
    char text[32];
    // The %g form drops trailing zeros, so a range of 0.5 and 10 reads "0.5 to 10".
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  return number(range.min) + " to " + number(range.max);
}

template <class V>
V Reader::Get(const json& o, const std::string& entry, std::string_view key, Need need, Range range, V fallback) {
  // Field has already reported a missing required key, so a null needs no second message here.
  const json* v = Field(o, entry, key, need);
  if (!v) return fallback;
  const std::string name = "\"" + std::string(key) + "\"";
  // Only the branch for V is compiled. A value that fails its test adds one error and drops out of
  // the branch to the fallback at the end.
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
      // The range applies to each coordinate by itself: with 0 to 10, [1, 2, 11] is refused whole,
      // not clamped.
      for (const json& c : *v) inside = inside && InRange(c, range);
      if (inside) return engine::Vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
      Error(entry, name + " " + v->dump() + " lies outside " + RangeText(range) + " in some coordinate");
    } else {
      Error(entry, name + " must be three numbers [x, y, z]");
    }
  } else {
    constexpr bool whole = std::is_integral_v<V>;
    // JSON keeps 3 and 3.0 apart, so an int field refuses 3.0, while a float field takes both.
    if (whole ? !v->is_number_integer() : !v->is_number()) {
      Error(entry, name + (whole ? " must be a whole number" : " must be a number"));
    } else if (!InRange(*v, range)) {
      Error(entry, name + " " + v->dump() + " lies outside " + RangeText(range));
    } else {
      // The range test has to come before this cast: a double outside what V can hold has no
      // defined conversion to an integer, so a row's range must fit its field's type.
      return static_cast<V>(v->get<double>());
    }
  }
  return fallback;
}

// The body of Get is visible in this source file alone, so other files link against these copies.
// A new field type needs a line here as well as a branch in Get.
template std::string Reader::Get(const json&, const std::string&, std::string_view, Need, Range, std::string);
template bool Reader::Get(const json&, const std::string&, std::string_view, Need, Range, bool);
template int Reader::Get(const json&, const std::string&, std::string_view, Need, Range, int);
template float Reader::Get(const json&, const std::string&, std::string_view, Need, Range, float);
template double Reader::Get(const json&, const std::string&, std::string_view, Need, Range, double);
template engine::Vec3 Reader::Get(const json&, const std::string&, std::string_view, Need, Range, engine::Vec3);
template std::optional<engine::Vec3> Reader::Get(const json&, const std::string&, std::string_view, Need, Range,
                                                 std::optional<engine::Vec3>);
template engine::Color Reader::Get(const json&, const std::string&, std::string_view, Need, Range, engine::Color);

// Each row holds one of several accessor types, and the visit picks the one that fits. The
// accessor returns a reference into the entry, whose type selects the copy of Get.
template <class T>
void ReadFields(Reader& r, const nlohmann::json& o, const std::string& entry, std::span<const Field<T>> fields, T& into) {
  for (const Field<T>& f : fields)
    std::visit(
        [&](auto ref) {
          auto& slot = ref(into);
          // The slot's present value goes in as the fallback, so an absent or wrong field leaves
          // the slot as it was.
          slot = r.Get(o, entry, f.key, f.need, f.range, slot);
        },
        f.ref);
}

// One for each entry type of the tables.
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<HouseData>>, HouseData&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<RoomEntry>>, RoomEntry&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<Door>>, Door&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<Opening>>, Opening&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<Furniture>>, Furniture&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<KeySpot>>, KeySpot&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<Lamp>>, Lamp&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<Stairs>>, Stairs&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<EnemyPost>>, EnemyPost&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<HardMode>>, HardMode&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<Level>>, Level&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<Placement>>, Placement&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<CutScene>>, CutScene&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<CutSceneKey>>, CutSceneKey&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<CutSceneMarker>>, CutSceneMarker&);
template void ReadFields(Reader&, const nlohmann::json&, const std::string&, std::span<const Field<CutScene::Show>>, CutScene::Show&);

}  // namespace house
