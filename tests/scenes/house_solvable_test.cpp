// The proof that every level can be passed, on the navigation mesh the game
// bakes: a house that keeps every rule of the data but walls off a key or an
// exit is a finding of the check, one table case per way of breaking it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/house/house_load.h"
#include "scenes/house_solvable.h"

namespace {

using nlohmann::json;

json Shipped() {
  std::ifstream in(house::ShippedHousePath());
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// Checks the house as `keyhouse house check` does, from a file of its own.
std::string Check(const json& document, int& code) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("keyhouse_solvable_" + std::to_string(::getpid()) + ".json")).string();
  std::ofstream(path) << document.dump();
  std::ostringstream out;
  code = scenes::CheckHouseFile(path, out);
  std::filesystem::remove(path);
  std::string text = out.str();
  for (std::size_t at; (at = text.find(path)) != std::string::npos;) text.replace(at, path.size(), "house.json");
  return text;
}

struct Walled {
  const char* what;
  std::function<void(json&)> breakIt;
  const char* expected;
};

void PrintTo(const Walled& c, std::ostream* os) { *os << c.what; }

class HouseSolvable : public ::testing::TestWithParam<Walled> {};

TEST_P(HouseSolvable, IsAFindingOfTheCheck) {
  json d = Shipped();
  GetParam().breakIt(d);
  int code = 0;
  const std::string out = Check(d, code);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find(GetParam().expected), std::string::npos) << out;
}

json& Named(json& list, const std::string& name) {
  for (json& item : list)
    if (item.value("name", "") == name) return item;
  ADD_FAILURE() << "no entry " << name;
  return list[0];
}

const Walled kWalled[] = {
    {"a key in a room without a door",
     [](json& d) {
       d["rooms"].push_back({{"name", "vault"}, {"area", 1}, {"min", {30, 0, 0}}, {"max", {33, 0, 3}}});
       json& key = Named(d["keys"], "Key 1b");
       key.erase("in");
       key.erase("slot");
       key["pos"] = {31.5, 0.05, 1.5};
     },
     "house.json: levels[1]: key \"Key 1b\" cannot be reached from its start"},
    {"the door to a level's exit room walled up",
     [](json& d) {
       json& doors = d["doors"];
       for (auto it = doors.begin(); it != doors.end(); ++it)
         if ((*it)["name"] == "Living Room Door") {
           doors.erase(it);
           break;
         }
     },
     "house.json: levels[1]: its exit \"Kitchen Door\" cannot be reached from its start"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HouseSolvable, ::testing::ValuesIn(kWalled),
                         [](const ::testing::TestParamInfo<Walled>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST(HouseSolvableShipped, EveryLevelOfTheShippedHouseCanBePassedOnTheMesh) {
  int code = 0;
  EXPECT_EQ(Check(Shipped(), code), "house.json: no problems found\n");
  EXPECT_EQ(code, 0);
}

}  // namespace
