#pragma once
// The shipped house as a JSON document to break, and the helpers the house
// tables share.

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/house/house_load.h"
#include "game/house/house_rules.h"

namespace house_fixture {

using nlohmann::json;

inline json Shipped() {
  std::ifstream in(house::ShippedHousePath());
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

inline json& Named(json& list, const std::string& name) {
  for (json& item : list)
    if (item.value("name", "") == name) return item;
  ADD_FAILURE() << "no entry " << name;
  return list[0];
}

/// The load errors of `text`, or when it loads, its broken rules.
inline std::vector<std::string> Problems(const std::string& text) {
  house::LoadResult r = house::ParseHouse(text, "house.json");
  if (!r.house) return r.errors;
  return house::CheckHouseRules(*r.house);
}
inline std::vector<std::string> Problems(const json& document) { return Problems(document.dump()); }

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

/// A test name from a case's words.
inline std::string CaseName(const char* what) {
  std::string name;
  for (const char* c = what; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

}  // namespace house_fixture
