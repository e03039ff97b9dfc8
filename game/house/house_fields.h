#pragma once
// Every field the house file may hold, with its type and the range of values
// it accepts: one table per section, read by one loop in the loader (so
// `keyhouse house check` and the game refuse the same files) and rendered into
// the house format's documentation (docs/house-format.md).
//
// Adding a field to a section is one row, e.g. in house_fields.cpp:
//   KH_HOUSE_FIELD(Door, "width", width, kOptional, 0.1, 20, "m"),
// reads doors[i].width, keeps the struct's default when absent, and refuses a
// value outside 0.1..20 with a message naming the entry.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/house/house_data.h"

namespace house {

enum class Need { kRequired, kOptional };

/// The accepted values: inclusive bounds for numbers, and for each coordinate
/// of a vector; texts, flags and colours ignore it.
struct Range {
  double min = 0, max = 0;
};

/// Where a row's value lives in the entry it reads into.
template <class T>
using FieldRef = std::variant<std::string& (*)(T&), bool& (*)(T&), int& (*)(T&), float& (*)(T&), double& (*)(T&),
                              engine::Vec3& (*)(T&), std::optional<engine::Vec3>& (*)(T&), engine::Color& (*)(T&)>;

template <class T>
struct Field {
  std::string_view key;  ///< the JSON key in the entry's object
  FieldRef<T> ref;
  Need need = Need::kOptional;
  Range range;
  std::string_view unit;  ///< for the documentation: "m", "s", "degrees", ""
};

#define KH_HOUSE_FIELD(T, key, member, need, lo, hi, unit) \
  ::house::Field<T> { key, +[](T& x) -> decltype(auto) { return (x.member); }, ::house::Need::need, {lo, hi}, unit }

/// A list of entries (or one object) of the file, its cap and its fields.
template <class T>
struct Section {
  std::string_view key;         ///< "rooms", or "cutscene" inside a level
  std::size_t maxCount = 1;     ///< entries the list may hold (1 for an object)
  std::string_view uniqueNoun;  ///< non-empty: names must differ ("a second room named ...")
  std::span<const Field<T>> fields;
};

/// A room as read: its corners come as two vectors.
struct RoomEntry : Room {
  engine::Vec3 min{0, 0, 0}, max{0, 0, 0};
};

struct HouseFields {
  Section<HouseData> look;
  Section<RoomEntry> rooms;
  Section<Door> doors;
  Section<Opening> openings;
  Section<Furniture> furniture;
  Section<KeySpot> keys;
  Section<Lamp> lamps;
  Section<Stairs> stairs;
  Section<EnemyPost> enemy;
  Section<HardMode> hard;
  Section<Level> levels;
  Section<Placement> start;      ///< a level's start point
  Section<CutScene> cutscene;    ///< a level's opening
  Section<CutSceneKey> camera;   ///< the cutscene's camera keys
  Section<CutSceneMarker> markers;
  Section<CutScene::Show> shows;
};

/// The house file's tables (house_fields.cpp).
const HouseFields& Fields();

/// Limits that are no single field's.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;  ///< the house file itself
inline constexpr int kMaxDepth = 16;                     ///< objects and lists nested in the file
inline constexpr std::size_t kMaxParts = 16;             ///< a mixed cabinet's drawers and doors
inline constexpr std::size_t kMaxExits = 16;             ///< a level's exit doors
inline constexpr int kMaxStepsInAll = 1000;              ///< steps of all the stairs together

/// The tables as the documentation shows them (Markdown), limits included.
std::string FieldsMarkdown();

}  // namespace house
