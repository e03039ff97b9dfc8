// The preference store at odd paths and in odd states: what it reads, says and
// keeps, and that nothing the player owns is renamed unless SQLite itself calls
// the file damaged.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/test_run.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using Access = engine::Preferences::Access;

// The locked cases hold their lock until Observe has returned, so a longer wait could not change
// their result and would only slow the tests.
constexpr int kShortWaitMs = 150;  // the store's lock wait in these tests

// A second SQLite connection, as another program would hold one.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  // Closing a connection inside a transaction rolls it back and frees its lock. The tests that
  // never commit count on this to let go of the store.
  ~OtherConnection() { sqlite3_close(db_); }
  // A copy would close the same handle a second time.
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // Takes several statements separated by semicolons and stops at the first that fails.
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_ = nullptr;
};

// A store with currentLevelId 2 at `path`.
void WriteStore(const std::string& path) {
  keyhouse_test::TestRun quiet;
  // The temporary store is gone at the end of this statement, before a case goes on to lock,
  // damage or protect the file.
  Preferences(path).SetInt("currentLevelId", 2);
}

// Names and kinds of everything below `dir`, to see that nothing was renamed.
std::set<std::string> Listing(const fs::path& dir) {
  // An entry is the relative path, a colon and the number of the file type. symlink_status looks
  // at a link itself, so a link swapped for a real file would show as a difference.
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    out.insert(e.path().lexically_relative(dir).string() + ":" +
               std::to_string(static_cast<int>(fs::symlink_status(e.path()).type())));
  return out;
}

// What a case hands to the test: the path to open, and an owner of whatever must last while it is
// opened. A shared_ptr<void> takes an object of any type and still runs the right destructor on
// reset.
struct StoreAt {
  std::string path;
  std::shared_ptr<void> hold;  // keeps a lock or the like alive while the store opens
};

// What one opening of the store showed, taken before Observe saves. The starting values come back
// when ObserveUnprivileged cannot make its pipe; no case expects level -1, so that failure shows
// up as a mismatch.
struct Observation {
  Access access = Access::Memory;
  int level = -1;
  std::string movedAside;
  std::vector<std::string> lines;
};

// Opens the store, reads currentLevelId, then saves level 3 (which must reach
// the file only when the store is read-write).
Observation Observe(const std::string& path) {
  keyhouse_test::TestRun t;
  // The TestRun has to exist before this, because the store logs its line while it opens.
  Preferences p(path, kShortWaitMs);
  // Values in braces are evaluated from left to right, so the level is read before the lines are
  // copied. Lines logged by the save below are not part of the observation.
  Observation o{p.access(), p.GetInt("currentLevelId", 0), p.MovedAsidePath(), t.Lines()};
  p.SetInt("currentLevelId", 3);
  EXPECT_EQ(p.GetInt("currentLevelId", 0), 3) << "a save is seen for the rest of the run";
  return o;
}

// The same, as a user that file modes bind (root writes read-only files).
Observation ObserveUnprivileged(const std::string& path, const fs::path& dir) {
  // For an ordinary user the file modes bind already, so no child process is needed.
  if (::geteuid() != 0) return Observe(path);
  constexpr uid_t kNobody = 65534;
  // Ownership is handed over while the process is still root, as the modes set by the cases admit
  // the owner. lchown changes a link itself and leaves its target alone.
  for (const auto& e : fs::recursive_directory_iterator(dir)) (void)!::lchown(e.path().c_str(), kNobody, kNobody);
  (void)!::chown(dir.c_str(), kNobody, kNobody);
  // The child has its own copy of memory after the fork, so its observation travels back as text
  // through this pipe.
  int out[2];
  if (::pipe(out) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Exit code 3 makes the parent's status check fail.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    Observation o = Observe(path);
    std::ostringstream s;
    // The order is access, level, moved-aside path, then the logged lines, each on a line of its
    // own. The parent reads them back in the same order, so both sides must change together.
    s << static_cast<int>(o.access) << "\n" << o.level << "\n" << o.movedAside << "\n";
    for (const auto& line : o.lines) s << line << "\n";
    const std::string text = s.str();
    (void)!::write(out[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  // The loop ends when the last write end is closed, which is why the parent closes its own first.
  // Reading before waitpid also keeps a child from blocking on a full pipe while the parent waits
  // for it.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged child failed";
  Observation o;
  std::istringstream in(text);
  std::string line;
  int access = 0;
  in >> access >> o.level;
  // The number was read up to its line break; this call swallows the break, so that the next one
  // gets the path even when that line is empty.
  std::getline(in, line);
  std::getline(in, o.movedAside);
  o.access = static_cast<Access>(access);
  while (std::getline(in, line)) o.lines.push_back(line);
  return o;
}

// One row of the table. make builds the state in an empty folder, the fields from access to
// movedAside are compared with the Observation, and levelKept is read back after the hold is
// released. Observe tries to save level 3, so a levelKept of 3 means the save reached the file,
// and 2 means the old value stood.
struct StoreCase {
  const char* name;
  std::function<StoreAt(const fs::path& dir)> make;
  Access access;
  int level;             // currentLevelId read at start
  const char* line;      // part of the one line logged; nullptr: no line
  bool movedAside;
  bool unprivileged;     // file modes must bind
  int levelKept;         // currentLevelId in the file afterwards; -1: no store to read
};

std::vector<StoreCase> Cases() {
  auto store = [](const fs::path& dir) {
    std::string path = (dir / "prefs.db").string();
    WriteStore(path);
    return path;
  };
  return {
      {"a missing file", [](const fs::path& d) { return StoreAt{(d / "sub" / "prefs.db").string(), {}}; },
       Access::ReadWrite, 0, nullptr, false, false, 3},
      {"a healthy store", [&](const fs::path& d) { return StoreAt{store(d), {}}; }, Access::ReadWrite, 2, nullptr,
       false, false, 3},
      {"a text file, not a database",
       [](const fs::path& d) {
         std::string path = (d / "prefs.db").string();
         std::ofstream(path) << "eggs, milk and a loaf of bread; this is no database, it is a shopping list";
         return StoreAt{path, {}};
       },
       Access::ReadWrite, 0, "(file is not a database); it was moved to", true, false, 3},
      {"a damaged database",
       [&](const fs::path& d) {
         std::string path = store(d);
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         // The header page stays whole, so the file still passes for a database until SQLite reads
         // the table.
         f.seekp(4096);  // the table's page, after the header page
         const std::string junk(4096, '\xEE');
         f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         return StoreAt{path, {}};
       },
       Access::ReadWrite, 0, "; it was moved to", true, false, 3},
      {"a database of another program",
       [](const fs::path& d) {
         std::string path = (d / "prefs.db").string();
         OtherConnection other(path);
         // The table shares the store's name but has no key column. The database is sound and
         // belongs to someone else, so it must stay as it is while the settings live in memory.
         other.Exec("CREATE TABLE prefs (name TEXT, colour TEXT); INSERT INTO prefs VALUES ('wall', 'green')");
         return StoreAt{path, {}};
       },
       Access::Memory, 0, "is not a preference store (no such column: key)", false, false, -1},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directories(d / "prefs" / "x");
         return StoreAt{(d / "prefs").string(), {}};
       },
       Access::Memory, 0, "is a folder, not a file; it is left as it is", false, false, -1},
      {"a FIFO",
       [](const fs::path& d) {
         // Opening a FIFO can block until the other end is opened, so the store has to learn the
         // kind of file before it opens the path.
         std::string path = (d / "prefs.fifo").string();
         ::mkfifo(path.c_str(), 0600);
         return StoreAt{path, {}};
       },
       Access::Memory, 0, "is a FIFO, not a file; it is left as it is", false, false, -1},
      {"a symbolic link to a FIFO",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe").c_str(), 0600);
         // The logged line names what the link leads to, while the listing checks that the link
         // itself is still there.
         fs::create_symlink(d / "pipe", d / "prefs.db");
         return StoreAt{(d / "prefs.db").string(), {}};
       },
       Access::Memory, 0, "is a FIFO, not a file", false, false, -1},
      {"a character device",
       [](const fs::path&) { return StoreAt{"/dev/null", {}}; },
       Access::Memory, 0, "/dev/null is a character device, not a file", false, false, -1},
      {"a store another program has locked for writing",
       [&](const fs::path& d) {
         std::string path = store(d);
         auto other = std::make_shared<OtherConnection>(path);
         // IMMEDIATE takes the write lock at once but still lets others read, so level 2 is found
         // although nothing can be saved.
         other->Exec("BEGIN IMMEDIATE");
         return StoreAt{path, other};
       },
       Access::ReadOnly, 2, "is locked by another program (database is locked); the game uses the stored settings",
       false, false, 2},
      {"a store another program has locked entirely",
       [&](const fs::path& d) {
         std::string path = store(d);
         auto other = std::make_shared<OtherConnection>(path);
         // EXCLUSIVE shuts out readers as well, so the level starts at the default 0; the stored 2
         // must still be there afterwards.
         other->Exec("BEGIN EXCLUSIVE");
         return StoreAt{path, other};
       },
       Access::ReadOnly, 0, "is locked by another program (database is locked); the game starts with default settings",
       false, false, 2},
      {"a read-only file",
       [&](const fs::path& d) {
         std::string path = store(d);
         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
         return StoreAt{path, {}};
       },
       Access::ReadOnly, 2, "cannot be written (the file is read-only)", false, true, 2},
      {"a store in a read-only folder",
       [&](const fs::path& d) {
         fs::create_directories(d / "ro");
         std::string path = store(d / "ro");
         // The store can be found and read here, but SQLite writes only after creating a journal
         // beside the file, which this folder refuses.
         fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         return StoreAt{path, {}};
       },
       Access::ReadOnly, 2, "cannot be written (its folder is read-only)", false, true, 2},
      {"a store left with a journal by a killed save",
       [&](const fs::path& d) {
         std::string path = store(d);
         // A real process is needed, since _exit skips the destructor of OtherConnection, whose
         // close would roll back and remove the journal. The parent waits for the child before the
         // store is opened.
         if (::fork() == 0) {
           OtherConnection killed(path);
           // Unsynced, the journal is complete at once: as a save killed while committing.
           killed.Exec("PRAGMA synchronous=OFF; BEGIN; UPDATE prefs SET value = 9 WHERE key = 'currentLevelId'");
           ::_exit(0);  // no commit, no close: the journal stays behind
         }
         ::wait(nullptr);
         // The 9 was never committed, so opening the store rolls the journal back and reads 2. The
         // file is writable, so the save of 3 then lands.
         return StoreAt{path, {}};
       },
       Access::ReadWrite, 2, nullptr, false, false, 3},
      {"a read-only store left with a journal by a killed save",
       [&](const fs::path& d) {
         std::string path = store(d);
         if (::fork() == 0) {
           OtherConnection killed(path);
           // Unsynced, the journal is complete at once: as a save killed while committing.
           killed.Exec("PRAGMA synchronous=OFF; BEGIN; UPDATE prefs SET value = 9 WHERE key = 'currentLevelId'");
           ::_exit(0);
         }
         ::wait(nullptr);
         // A leftover journal must be rolled back before anything is read, and that takes write
         // access. Without it even the stored level is out of reach, unlike in the plain read-only
         // case.
         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
         return StoreAt{path, {}};
       },
       Access::Memory, 0, "cannot be read (attempt to write a readonly database); it is left as it is", false, true,
       2},
  };
}

class PreferenceStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    // SetUp only clears the place; a test creates the folder itself.
    dir = fs::temp_directory_path() / ("keyhouse-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // Modes are restored first, as a folder without write permission cannot be emptied. Errors go
    // to ec so that cleaning up does not throw.
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(PreferenceStore, EachPathAndStateIsReadKeptAndReportedAsItShould) {
  for (const StoreCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const fs::path caseDir = dir / "case";
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(caseDir, ec)) fs::permissions(e.path(), fs::perms::owner_all, ec);
    fs::remove_all(caseDir);
    fs::create_directories(caseDir);
    StoreAt setup = c.make(caseDir);
    const auto before = Listing(caseDir);
    const auto devEntries = std::distance(fs::directory_iterator("/dev"), fs::directory_iterator());

    Observation o = c.unprivileged ? ObserveUnprivileged(setup.path, caseDir) : Observe(setup.path);

    EXPECT_EQ(o.access, c.access);
    EXPECT_EQ(o.level, c.level);
    if (c.line) {
      ASSERT_EQ(o.lines.size(), 1u) << ::testing::PrintToString(o.lines);
      EXPECT_THAT(o.lines[0], ::testing::HasSubstr(c.line));
      EXPECT_THAT(o.lines[0], ::testing::HasSubstr(setup.path));
    } else {
      EXPECT_THAT(o.lines, ::testing::IsEmpty());
    }
    EXPECT_EQ(!o.movedAside.empty(), c.movedAside);
    if (c.movedAside) {
      EXPECT_TRUE(fs::is_regular_file(o.movedAside)) << "the damaged file is kept";
      EXPECT_THAT(o.lines[0], ::testing::HasSubstr(o.movedAside));
    } else {
      // Nothing appeared beside the path and nothing was renamed; a store that
      // was made at a missing path or had a journal rolled back may differ only
      // in the journal.
      auto after = Listing(caseDir);
      std::erase_if(after, [](const std::string& e) { return e.find("-journal") != std::string::npos; });
      auto was = before;
      std::erase_if(was, [](const std::string& e) { return e.find("-journal") != std::string::npos; });
      if (std::string(c.name) != "a missing file") {
        EXPECT_EQ(after, was);
      }
      EXPECT_EQ(std::distance(fs::directory_iterator("/dev"), fs::directory_iterator()), devEntries);
      EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
    }
    setup.hold.reset();  // the other program lets go
    if (c.levelKept >= 0) {
      keyhouse_test::TestRun quiet;
      EXPECT_EQ(Preferences(setup.path).GetInt("currentLevelId", 0), c.levelKept) << "what the file holds afterwards";
    }
  }
}

// Another program (or an old build) stored something that is no 32-bit whole
// number: it reads as absent, with a line naming the key, as a setting out of
// its range does, and is left in the file as it was.
TEST_F(PreferenceStore, AValueOfAnotherTypeReadsAsAbsentWithALine) {
  struct Odd {
    const char* what;
    const char* value;  // SQL
    const char* line;
  };
  const Odd kOdd[] = {
      {"text", "'two'", "holds a text, not a 32-bit whole number; using the default"},
      {"blob", "X'0002'", "holds a blob, not a 32-bit whole number; using the default"},
      {"64 bits", "4294967297", "holds the 64-bit number 4294967297, not a 32-bit whole number; using the default"},
      {"fraction", "1.5", "holds the fraction 1.500000, not a 32-bit whole number; using the default"},
  };
  for (const Odd& c : kOdd) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir / (std::string("odd-") + c.what + ".db")).string();
    WriteStore(path);
    {
      OtherConnection other(path);
      ASSERT_TRUE(other.Exec((std::string("UPDATE prefs SET value = ") + c.value + " WHERE key = 'currentLevelId'").c_str()));
    }
    keyhouse_test::TestRun t;
    Preferences p(path, kShortWaitMs);
    EXPECT_EQ(p.GetInt("currentLevelId", 0), 0);
    EXPECT_FALSE(p.HasKey("currentLevelId"));
    EXPECT_TRUE(t.Logged("Preference currentLevelId in " + path + " " + c.line)) << ::testing::PrintToString(t.Lines());
  }
}

TEST_F(PreferenceStore, ALockLetGoWithinTheWaitIsWaitedFor) {
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  WriteStore(path);
  OtherConnection other(path);
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Exec("COMMIT");
  });
  keyhouse_test::TestRun t;
  Preferences p(path);  // the game's own wait
  release.join();
  EXPECT_EQ(p.access(), Access::ReadWrite);
  EXPECT_EQ(p.GetInt("currentLevelId", 0), 2);
  EXPECT_THAT(t.Lines(), ::testing::IsEmpty());
}

TEST_F(PreferenceStore, StoredValuesLockedAwayAtStartAreReadOnceTheLockIsGone) {
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  WriteStore(path);
  auto other = std::make_unique<OtherConnection>(path);
  ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE"));
  keyhouse_test::TestRun t;
  Preferences p(path, kShortWaitMs);
  EXPECT_EQ(p.GetInt("currentLevelId", 0), 0);
  p.SetInt("characterIndex", 1);
  other.reset();
  EXPECT_EQ(p.GetInt("currentLevelId", 0), 2);
  EXPECT_EQ(p.GetInt("characterIndex", 0), 1) << "this run's own change wins";
  EXPECT_EQ(p.access(), Access::ReadOnly);
  EXPECT_EQ(t.Lines().size(), 1u);
  EXPECT_FALSE(Preferences(path).HasKey("characterIndex")) << "nothing was written while read-only";
}

// A first start reads an empty store without making the file; the first change
// makes it, whichever change it is, and reads what another program stored there
// in the meantime instead of writing over it.
TEST_F(PreferenceStore, AMissingFileIsMadeByTheFirstChangeAndNotBefore) {
  struct Change {
    const char* name;
    std::function<void(Preferences&)> apply;
    int levelAfter;    // currentLevelId as this store answers after the change
    int otherAfter;    // "other" as the file holds it afterwards (-1: absent)
  };
  const Change changes[] = {
      {"a value stored", [](Preferences& p) { p.SetInt("other", 7); }, 2, 7},
      {"a key deleted", [](Preferences& p) { p.DeleteKey("other"); }, 2, -1},
      {"everything deleted", [](Preferences& p) { p.DeleteAll(); }, 0, -1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    const std::string path = (dir / "sub" / "prefs.db").string();
    {
      keyhouse_test::TestRun t;
      Preferences p(path, kShortWaitMs);
      EXPECT_EQ(p.access(), Access::ReadWrite);
      EXPECT_EQ(p.GetInt("currentLevelId", 5), 5);
      EXPECT_FALSE(p.HasKey("currentLevelId"));
      EXPECT_TRUE(p.Values().empty());
      EXPECT_FALSE(fs::exists(path)) << "nothing is written before a change";
      EXPECT_TRUE(fs::is_directory(dir / "sub")) << "its folder is made at the start, as before";

      // Another program (a second window of the game) saves first.
      ASSERT_TRUE(OtherConnection(path).Exec(
          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
          "INSERT INTO prefs VALUES ('currentLevelId', 2)"));
      c.apply(p);
      EXPECT_EQ(p.access(), Access::ReadWrite);
      EXPECT_EQ(p.GetInt("currentLevelId", 0), c.levelAfter);
      EXPECT_THAT(t.Lines(), ::testing::IsEmpty());
    }
    keyhouse_test::TestRun quiet;
    Preferences again(path);
    EXPECT_EQ(again.GetInt("currentLevelId", 0), c.levelAfter) << "the other program's save is kept";
    EXPECT_EQ(again.GetInt("other", -1), c.otherAfter);
  }
}

}  // namespace
