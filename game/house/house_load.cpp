/*
 * Turns the text of a house file into HouseData, or into a list of messages saying why it was
 * refused. LoadHouseFile reads a file within the size limit and hands its text to ParseHouse,
 * which checks size, NUL bytes and nesting before parsing, and leaves the sections to ReadAll. A
 * house is returned only if no error was recorded along the way.
 */
#include "game/house/house_load.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/asset_paths.h"
#include "engine/platform/file_url.h"
#include "game/house/house_reader.h"
#include "game/house/house_sections.h"

namespace house {

namespace {

using nlohmann::json;

constexpr std::string_view kFurniturePrefabs[] = {"bed",    "table",   "desk",          "shelf", "wardrobe",
                                                 "counter", "bathtub", "crib",          "chair", "chest",
                                                 "closet",  "sofa",    "mixed_cabinet", "box"};

// How deep objects and lists nest, read from the text without building anything.
int NestingDepth(std::string_view text) {
  // Brackets inside quoted text do not count, hence the small state machine: {"a": ["]"]} is 2
  // deep. After a backslash the next character is skipped, so an escaped quote does not end the
  // text.
  int depth = 0, deepest = 0;
  bool inText = false, escaped = false;
  for (char c : text) {
    if (inText) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      // Valid JSON never takes this below zero; other text is left for the parser to refuse.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

// Exact, case-sensitive comparison.
bool IsKnownFurniturePrefab(std::string_view prefab) {
  for (std::string_view p : kFurniturePrefabs)
    if (p == prefab) return true;
  return false;
}

LoadResult ParseHouse(std::string_view text, const std::string& file) {
  LoadResult result;
  Reader r(file, result.errors);
  // Repeated here although LoadHouseFile limits its read, because text can also be passed in
  // directly.
  if (text.size() > kMaxFileBytes) {
    r.Error(kTop, "holds " + std::to_string(text.size()) + " bytes; at most " + std::to_string(kMaxFileBytes) + " are read");
    return result;
  }
  // The parser takes a NUL byte for the end of the text: what follows would go unread.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    r.Error(kTop, "a NUL byte at byte " + std::to_string(nul) + "; a house file is text, and nothing follows its document");
    return result;
  }
  if (const int depth = NestingDepth(text); depth > kMaxDepth) {
    r.Error(kTop, "nests " + std::to_string(depth) + " objects or lists deep; at most " + std::to_string(kMaxDepth));
    return result;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    r.Error(kTop, "not valid JSON");
    return result;
  }
  if (!root.is_object()) {
    r.Error(kTop, "must be a JSON object");
    return result;
  }
  HouseData h;
  h.file = file;
  ReadAll(r, root, h);
  // ReadAll may have filled `h` partly by the time it reports an error, so `h` is handed over only
  // when the list is empty.
  if (result.errors.empty()) result.house = std::move(h);
  return result;
}

LoadResult LoadHouseFile(const std::string& path) {
  LoadResult result;
  std::error_code ec;
  // The error_code overloads report failures without throwing. A missing path goes on to the read
  // below, which gives the "cannot be read" message; a directory is named as such here.
  const bool exists = std::filesystem::exists(path, ec);
  if (exists && !std::filesystem::is_regular_file(path, ec)) {
    result.errors.push_back(path + ": is not a regular file");
    return result;
  }
  const engine::FileRead read = engine::ReadWholeFile(path, kMaxFileBytes);
  if (read.outcome == engine::FileRead::Outcome::TooLarge) {
    result.errors.push_back(path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
  } else if (read.outcome != engine::FileRead::Outcome::Read) {
    result.errors.push_back(path + ": cannot be read");
  } else {
    return ParseHouse(read.body, path);
  }
  return result;
}

std::string ShippedHousePath() { return engine::FindAsset("house/house.json"); }

}  // namespace house
