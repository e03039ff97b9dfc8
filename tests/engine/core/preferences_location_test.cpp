// Where the preference store goes when the environment does not say.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/preferences.h"

namespace {

using engine::Preferences;
using ::testing::HasSubstr;

// The three candidates are passed in as arguments, so the choice is tested without touching the
// real environment or user database.
TEST(PreferenceLocation, TheStoreGoesToAFixedPerUserPlaceOrToMemoryAndSaysWhich) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    const char* userDb;
    const char* path;
    const char* note;  // part of the line to log; "" for none
  };
  // XDG_DATA_HOME already names a data folder and gets only keyhouse/prefs.db added, while a home
  // folder gets .local/share in between. A candidate that is null, empty or relative is passed
  // over for the next one.
  const Case cases[] = {
      {"XDG_DATA_HOME first", "/data", "/home/ann", "/home/ann", "/data/keyhouse/prefs.db", ""},
      {"then HOME", nullptr, "/home/ann", "/home/db", "/home/ann/.local/share/keyhouse/prefs.db", ""},
      {"an empty XDG_DATA_HOME counts as unset", "", "/home/ann", "/home/db",
       "/home/ann/.local/share/keyhouse/prefs.db", ""},
      {"neither: the home folder of the user database", nullptr, nullptr, "/home/db",
       "/home/db/.local/share/keyhouse/prefs.db", "kept in /home/db/.local/share/keyhouse/prefs.db"},
      {"relative values would follow the working folder", "data", "home", "/home/db",
       "/home/db/.local/share/keyhouse/prefs.db", "below the home folder of the user database"},
      {"nothing at all: memory", nullptr, "", nullptr, ":memory:", "kept in memory for this run only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preferences::Location where = Preferences::DefaultLocationFrom(c.xdg, c.home, c.userDb);
    EXPECT_EQ(where.path, c.path);
    // An empty expectation needs its own branch: every string contains the empty one, so HasSubstr
    // would accept any note.
    if (*c.note) {
      EXPECT_THAT(where.note, HasSubstr(c.note));
    } else {
      EXPECT_EQ(where.note, "");
    }
  }
}

}  // namespace
