// House files as an attacker or a bad merge leaves them: every number out of
// its range, a list past its cap, a duplicate name, bytes after the document
// is one message naming the entry, and the house is refused before anything
// is built from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <unistd.h>

#include "game/house/house_fields.h"
#include "house_fixture.h"

namespace {

using namespace house_fixture;

// The document text is a function, not a string, so a row of the table costs nothing until its
// test calls it, and the shipped house is read then and not while the table is being initialised.
struct HostileCase {
  const char* what;
  std::function<std::string()> text;
  const char* expected;  // the message that must appear
};

// Each call parses the shipped house afresh and edits that copy, so one case's damage can't reach
// another. The edit is captured by value because the returned function outlives this call.
std::function<std::string()> Broken(std::function<void(json&)> breakIt) {
  return [breakIt] {
    json d = Shipped();
    breakIt(d);
    return d.dump();
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's words in place of the
// struct's raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

class HouseHostile : public ::testing::TestWithParam<HostileCase> {};

// Calls the parser directly rather than Problems(), which would also report broken rules: a house
// that loads and only then fails the rule check does not pass here.
TEST_P(HouseHostile, IsRefusedAtLoadWithTheOneLineNamingTheEntry) {
  const house::LoadResult r = house::ParseHouse(GetParam().text(), "house.json");
  EXPECT_FALSE(r.house);
  const std::string all = Joined(r.errors);
  // A substring match, so a row may leave out the leading file name, and further errors beside the
  // expected one are accepted.
  EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
}

// Numbers are chosen to expose a check made too late. 4294967297 is 2^32 + 1, which cut to 32 bits
// would be 1 and pass as 0 to 64. The NUL case passes its length, 8, because a plain C string
// would end at once. A thousand lists inside the outer object give the depth of 1001.
const HostileCase kHostile[] = {
    {"a room corner far beyond the house", Broken([](json& d) { d["rooms"][0]["max"] = {1e20, 3, 4}; }),
     "house.json: rooms[0] \"bedroom\": \"max\" [1e+20,3,4] lies outside -1000 to 1000 in some coordinate"},
    {"a flight of 200000 steps", Broken([](json& d) { d["stairs"][0]["steps"] = 200000; }),
     "stairs[0] \"Staircase\": \"steps\" 200000 lies outside 1 to 500"},
    {"2000 rooms", Broken([](json& d) {
       // The expected 2012 is these 2000 copies plus the 12 shipped rooms, so adding a room to the
       // house changes the message.
       for (int i = 0; i < 2000; ++i) d["rooms"].push_back(d["rooms"][0]);
     }),
     "house.json: house: \"rooms\" holds 2012 entries; at most 256 are read"},
    {"more steps in all than the cap", Broken([](json& d) {
       // 500 is the most one flight may have, so each flight is in range and only the sum, 3 × 500
       // = 1500, passes the cap of 1000. This holds while the house ships a single flight.
       d["stairs"][0]["steps"] = 500;
       for (int i = 0; i < 2; ++i) {
         d["stairs"].push_back(d["stairs"][0]);
         // The copies get their own names so that they are not duplicates as well.
         d["stairs"].back()["name"] = "Copy " + std::to_string(i);
       }
     }),
     "house.json: stairs: the flights hold 1500 steps in all; at most 1000"},
    {"needed keys that wrap at 32 bits", Broken([](json& d) { d["levels"][0]["neededKeys"] = 4294967297LL; }),
     "levels[0]: \"neededKeys\" 4294967297 lies outside 0 to 64"},
    {"a view radius beyond a float", Broken([](json& d) { d["enemy"]["viewRadius"] = 1e39; }),
     "enemy: \"viewRadius\" 1e+39 lies outside 0 to 100"},
    {"a negative view angle", Broken([](json& d) { d["enemy"]["viewAngle"] = -30; }),
     "enemy: \"viewAngle\" -30 lies outside 1 to 360"},
    {"a negative lamp range", Broken([](json& d) { d["lamps"][0]["range"] = -2; }),
     "lamps[0]: \"range\" -2 lies outside 0.01 to 100"},
    {"a negative door width", Broken([](json& d) { d["doors"][0]["width"] = -1.2; }),
     "doors[0] \"Bedroom Door\": \"width\" -1.2 lies outside 0.1 to 20"},
    {"a time-out of a day", Broken([](json& d) { d["levels"][2]["timeOut"] = 86400; }),
     "levels[2]: \"timeOut\" 86400 lies outside 1 to 3600"},
    {"a key slot far past any hiding place", Broken([](json& d) { Named(d["keys"], "Key 0")["slot"] = 2147483648LL; }),
     "\"slot\" 2147483648 lies outside 0 to 7"},
    {"two rooms of one name", Broken([](json& d) { d["rooms"][1]["name"] = d["rooms"][0]["name"]; }),
     "house.json: rooms[1] \"bedroom\": a second room named \"bedroom\""},
    {"two doors of one name", Broken([](json& d) { d["doors"][1]["name"] = d["doors"][0]["name"]; }),
     "a second door named \"Bedroom Door\""},
    {"a name with control bytes", Broken([](json& d) { d["rooms"][1]["name"] = d["rooms"][0]["name"].get<std::string>() + "\x1b[2J"; d["rooms"][0]["name"] = d["rooms"][1]["name"]; }),
     "a second room named \"bedroom\\u001b[2J\""},
    {"text after the document", [] { return Shipped().dump() + std::string("\0garbage", 8); },
     "house.json: house: a NUL byte at byte"},
    {"a second document after the first", [] { return Shipped().dump() + "{}"; }, "house.json: house: not valid JSON"},
    {"lists nested a thousand deep", [] { return "{\"rooms\": " + std::string(1000, '[') + std::string(1000, ']') + "}"; },
     "house.json: house: nests 1001 objects or lists deep; at most 16"},
    {"more exits than a level may have", Broken([](json& d) {
       // One shipped exit plus 20 makes the 21 in the message.
       for (int i = 0; i < 20; ++i) d["levels"][0]["exits"].push_back("Bedroom Door");
     }),
     "levels[0]: \"exits\" holds 21 entries; at most 16 are read"},
    {"a cutscene of a thousand camera keys", Broken([](json& d) {
       // Three shipped camera keys plus 1000 copies of the first make 1003.
       for (int i = 0; i < 1000; ++i) d["levels"][0]["cutscene"]["camera"].push_back(d["levels"][0]["cutscene"]["camera"][0]);
     }),
     "levels[0].cutscene: \"camera\" holds 1003 entries; at most 64 are read"},
    {"a camera key with a huge time", Broken([](json& d) { d["levels"][0]["cutscene"]["camera"][1]["t"] = 1e300; }),
     "levels[0].cutscene.camera[1]: \"t\" 1e+300 lies outside 0 to 600"},
};

// Test names keep only letters and digits, so two cases differing just in spaces or punctuation
// would clash.
INSTANTIATE_TEST_SUITE_P(Cases, HouseHostile, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileCase>& param) { return CaseName(param.param.what); });

// Whole messages are compared here, so a second error would fail the test. /dev/zero never reaches
// an end, so it has to be refused by its kind.
TEST(HouseHostileFiles, ADeviceAFolderOrAnOversizedFileIsRefusedWithoutReadingItAll) {
  EXPECT_EQ(Joined(house::LoadHouseFile("/dev/zero").errors), "/dev/zero: is not a regular file\n");
  EXPECT_EQ(Joined(house::LoadHouseFile("/").errors), "/: is not a regular file\n");
  // The process id keeps test processes running at the same time off each other's file.
  const std::string big = (std::filesystem::temp_directory_path() / ("keyhouse_big_" + std::to_string(::getpid()) + ".json")).string();
  {
    // The inner block closes the stream, so all bytes are on disk before the loader looks at the
    // size.
    std::ofstream out(big, std::ios::binary);
    // One byte over the limit, the smallest size that must be refused.
    out << std::string(house::kMaxFileBytes + 1, ' ');
  }
  EXPECT_EQ(Joined(house::LoadHouseFile(big).errors), big + ": larger than 1048576 bytes\n");
  std::filesystem::remove(big);
}

// The documentation shows the table the loader reads; a row added to one
// without the other fails here, and the message holds the table to paste.
TEST(HouseFieldTable, TheHouseFormatDocumentShowsTheTableTheLoaderReads) {
  // Without the variable the path is relative to the working directory, which must then be the
  // source root.
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/docs/house-format.md");
  ASSERT_TRUE(in) << "docs/house-format.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string table = house::FieldsMarkdown();
  // The table must appear character for character, spacing included; the text around it is free.
  EXPECT_NE(text.str().find(table), std::string::npos) << "docs/house-format.md should hold:\n" << table;
}

}  // namespace
