// The house data: the shipped file loads and keeps every content rule; broken
// copies of it are refused with a message naming the file, the entry and the
// rule.

#include <gtest/gtest.h>

#include <functional>

#include "house_fixture.h"

namespace {

using namespace house_fixture;

// Tests the house data from both sides. The shipped house must load and break no rule; then a
// table of edits, each applied to its own copy of the shipped document, must bring up the message
// it names. An edit travels from the table through the parameterized test: it changes the json,
// the report on the result is joined into one text, and that text is searched. The table leans on
// names, positions and numbers of the shipped house, so changing that data can mean changing the
// table. The last tests take unreadable input and the yaws at which the enemy can open a door.
TEST(HouseRules, TheShippedHouseLoadsAndKeepsEveryRule) {
  // Checked apart from the load, so that a path that was never set is told from a file that fails
  // to load.
  ASSERT_FALSE(house::ShippedHousePath().empty());
  house::LoadResult r = house::LoadHouseFile(house::ShippedHousePath());
  // Stops the test here when there is no house, because the next lines dereference it; the joined
  // errors then say why.
  ASSERT_TRUE(r.house) << Joined(r.errors);
  // Messages count levels from 0, so these six are levels[0] to levels[5].
  EXPECT_EQ(r.house->levels.size(), 6u);
  // Comparing the joined text with an empty string, instead of counting messages, prints the
  // broken rules when this fails.
  EXPECT_EQ(Joined(house::CheckHouseRules(*r.house)), "");
}

// One way to spoil the shipped house. The edit should break the rule under test and otherwise
// leave the document in order, or another complaint may take the place of the expected one.
struct BrokenCopy {
  // Also becomes the test's name through CaseName, so two entries must not share a text.
  const char* what;
  // Edits the document in place, through the reference it is handed.
  std::function<void(json&)> breakIt;
  const char* expected;  // part of the one message that must appear
};

class HouseRulesBroken : public ::testing::TestWithParam<BrokenCopy> {};

// Runs once per table entry: copy, edit, collect the problems, then look for the expected text and
// for the file name in front.
TEST_P(HouseRulesBroken, IsReportedWithTheFileTheEntryAndTheRule) {
  // A fresh document for each case, so that no edit carries over into the next one.
  json document = Shipped();
  GetParam().breakIt(document);
  const std::string all = Joined(Problems(document));
  // A search for a part, not a comparison: one edit may break several rules, and further messages
  // beside the expected one are accepted.
  EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
  // Searching backwards from position 0 can match at the very start alone, so this is a
  // starts-with test. It looks at the first message of the joined text, not at the later ones.
  EXPECT_EQ(all.rfind("house.json: ", 0), 0u) << all;
}

const BrokenCopy kBroken[] = {
    {"a key moved into the next level's area",
     [](json& d) { Named(d["keys"], "Key 1b")["in"] = "Kitchen Cabinet"; },
     "key \"Key 1b\": belongs to level 1 but lies in the area of level 2"},
    {"one key too many in a level",
     [](json& d) { d["keys"].push_back({{"name", "Spare"}, {"level", 1}, {"pos", {11, 0.05, 2}}}); },
     "levels[1]: its area holds 3 new keys"},
    {"one key too few in a level",
     [](json& d) { d["keys"].erase(d["keys"].begin() + 3); },
     "levels[2]: its area holds 1 new keys"},
    {"an ordinary door that needs keys",
     [](json& d) { Named(d["doors"], "Living Room Door")["needKey"] = true; },
     "door \"Living Room Door\": needs keys but is the exit of no level"},
    {"an exit that needs no keys",
     [](json& d) { Named(d["doors"], "Kitchen Door")["needKey"] = false; },
     "door \"Kitchen Door\": is an exit but does not need keys"},
    {"a door between two areas that is no exit",
     [](json& d) { Named(d["doors"], "Kitchen Door")["prefab"] = "door"; d["levels"][1]["exits"] = {"Bedroom Door"}; },
     "door \"Kitchen Door\": joins two levels' areas but is no exit"},
    {"the bathroom door not listed as an exit",
     [](json& d) { d["levels"][3]["exits"] = {"Study Door"}; },
     "the bathroom door is the exit of its level"},
    {"an opening between two areas",
     [](json& d) { d["openings"].push_back({{"rooms", {"living room", "kitchen"}}, {"pos", {14, 0, 5}}, {"yaw", 90}}); },
     "joins two levels' areas without an exit door"},
    {"a door part in a mixed cabinet",
     [](json& d) { Named(d["furniture"], "Kitchen Cabinet")["parts"][0] = "door"; },
     "part 0 is a door; a mixed cabinet holds drawers only"},
    {"a key behind closet doors that need keys",
     [](json& d) { Named(d["furniture"], "Hallway Closet")["needKey"] = true; },
     "key \"Key 1a\": lies behind \"Hallway Closet\", whose doors need keys"},
    {"a level without a cutscene",
     [](json& d) { d["levels"][2].erase("cutscene"); },
     "levels[2]: has no cutscene"},
    {"a cutscene ending in another marker",
     [](json& d) { d["levels"][1]["cutscene"]["markers"] = {{{"t", 2.0}, {"signal", "EndFirstCutScene"}}}; },
     "levels[1]: its cutscene does not end in a StopCutScene marker"},
    {"a StopCutScene after the cutscene's end",
     [](json& d) { d["levels"][4]["cutscene"]["markers"][0]["t"] = 2.5; },
     "levels[4]: its StopCutScene marker lies after the cutscene's end"},
    {"an opening of 5 s",
     [](json& d) { d["levels"][0]["cutscene"]["duration"] = 5.0; d["levels"][0]["cutscene"]["markers"] = {{{"t", 5.0}, {"signal", "StopCutScene"}}}; },
     "levels[0]: the opening cutscene must last longer than 5.05 s"},
    {"a start point in the enemy's view",
     [](json& d) { d["levels"][1]["start"]["pos"] = {3, 0, 13}; },
     "levels[1]: its start point lies in the enemy's view"},
    {"a start point in another level's area",
     [](json& d) { d["levels"][2]["start"]["pos"] = {11, 0, 2}; },
     "levels[2]: its start point lies in \"living room\", the area of level 1"},
    {"a hiding place the enemy sees",
     [](json& d) { d["enemy"]["yaw"] = 180; },
     "furniture \"Hallway Closet\": the hiding place lies in the enemy's view"},
    {"an exit door the hunting enemy would open",
     [](json& d) { Named(d["doors"], "Kitchen Door")["yaw"] = 270; },
     "door \"Kitchen Door\": the hunting enemy's heading falls in its opening windows"},
    {"an exit that does not border its level",
     [](json& d) { d["levels"][4]["exits"] = {"Kitchen Door"}; },
     "levels[4]: its exit \"Kitchen Door\" does not border its area"},
    {"two doors whose door-way mats overlap",
     [](json& d) { Named(d["doors"], "Living Room Door")["pos"] = {8, 0, 4}; },
     "door \"Bedroom Door\": its door-way mats overlap those of \"Living Room Door\""},
    {"a door standing inside a room, off the wall it should pierce",
     [](json& d) { Named(d["doors"], "Living Room Door")["pos"] = {7, 0, 5.5}; },
     "door \"Living Room Door\": stands on no wall of \"hallway\""},
    {"an opening turned to lie along its wall",
     [](json& d) { d["openings"][0]["yaw"] = 0; },
     "opening between \"hallway\" and \"side passage\": stands on no wall of \"side passage\""},
    {"a closet whose zone reaches through the wall behind it",
     [](json& d) { Named(d["furniture"], "Hallway Closet")["pos"] = {7.6, 0, 10.5}; },
     "furniture \"Hallway Closet\": its zone reaches into \"hallway\" and \"study\" through a wall"},
    {"a door in an outer wall that is no exit",
     [](json& d) { d["doors"].push_back({{"name", "Back Door"}, {"prefab", "door"}, {"rooms", {"kitchen", ""}}, {"pos", {18, 0, 0}}, {"yaw", 0}}); },
     "door \"Back Door\": opens to the outside but is no level's exit"},
    {"a door between two rooms moved onto an outer wall",
     [](json& d) { Named(d["doors"], "Living Room Door")["pos"] = {5, 0, 9}; },
     "door \"Living Room Door\": leads out of the house at (4.70, 8.45): no room lies beyond it"},
    {"an opening wider than the wall its two rooms share",
     [](json& d) { d["openings"][0]["width"] = 2.6; },
     "opening between \"hallway\" and \"side passage\": leads out of the house at (5.30, 14.25): no room lies beyond it"},
    {"a sofa marked as a place to hide", [](json& d) { Named(d["furniture"], "Living Room Sofa")["hidingPlace"] = true; },
     "furniture \"Living Room Sofa\": only a closet can hide the player"},
    {"closet leaves heard at the enemy's post in Hard", [](json& d) { d["hard"]["closetNoise"] = 5; },
     "furniture \"Hallway Closet\": in Hard the enemy at its post hears it (3.2 m away) and, turned toward it, sees the "
     "player who made it"},
    {"running heard at the closet in Hard", [](json& d) { d["hard"]["runNoise"] = 5; },
     "furniture \"Hallway Closet\": in Hard the enemy at its post hears the player running up to it (3.8 m away) and, "
     "turned toward the player, sees it"},
    {"a Hard time-out factor of nothing", [](json& d) { d["hard"]["hardTimeOutFactor"] = 0; },
     "hard: \"hardTimeOutFactor\" 0 lies outside 0.1 to 1"},
    {"a missing field", [](json& d) { d["levels"][3].erase("timeOut"); }, "levels[3]: missing \"timeOut\""},
    {"a prefab nobody makes", [](json& d) { Named(d["furniture"], "Bed")["prefab"] = "hammock"; },
     "furniture[1] \"Bed\": no prefab \"hammock\""},
    {"a room that does not exist", [](json& d) { Named(d["doors"], "Kitchen Door")["rooms"][1] = "kichen"; },
     "doors[2] \"Kitchen Door\": rooms[1]: no room \"kichen\""},
    {"a slot the hiding place lacks", [](json& d) { Named(d["keys"], "Key 0")["slot"] = 3; },
     "slot 3 is not one of the 3 of \"Bedroom Chest\""},
    {"a mistyped number", [](json& d) { d["levels"][0]["neededKeys"] = "one"; },
     "levels[0]: \"neededKeys\" must be a whole number"},
};

// GoogleTest wants names that are unique in the suite and made of letters, digits and underscores,
// so the sentence in each entry goes through CaseName first.
INSTANTIATE_TEST_SUITE_P(Cases, HouseRulesBroken, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCopy>& param) { return CaseName(param.param.what); });

// Joined ends each message with a newline, so comparing the whole text proves there is exactly one
// message and nothing after it.
TEST(HouseRules, TextThatIsNotJsonOrAFileThatIsMissingIsOneMessage) {
  // The second argument is the name the message starts with; no file is read for it.
  EXPECT_EQ(Joined(house::ParseHouse("{ rooms: ", "broken.json").errors), "broken.json: house: not valid JSON\n");
  // Here the message starts with the path just as it was passed in.
  EXPECT_EQ(Joined(house::LoadHouseFile("/nonexistent/house.json").errors), "/nonexistent/house.json: cannot be read\n");
}

// Pins the yaws that decide whether the hunting enemy could open a door. An exit must stay shut to
// it, so exits may face 0 or 90 degrees but not 180 or 270.
TEST(EnemyDoorWindows, AnExitFacingAlongXOrZStaysShutAndADoorFacingWestOpensFromBothSides) {
  EXPECT_FALSE(house::EnemyCanOpen(0));
  EXPECT_FALSE(house::EnemyCanOpen(90));
  // The same yaw is used in the table above, where turning "Kitchen Door" to 270 makes the house
  // break a rule.
  EXPECT_TRUE(house::EnemyCanOpen(270));
  EXPECT_TRUE(house::EnemyCanOpen(180));  // from its negative side, coming at 200..225 degrees
}

}  // namespace
