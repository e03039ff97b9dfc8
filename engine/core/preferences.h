#pragma once
// Persistent integer preferences on SQLite: one small table, every write in a
// transaction that is committed before the call returns.
//
// The store never gives up a player's progress for a passing trouble: only a
// file that SQLite itself reports as not a database or as damaged is moved
// aside (and kept). A lock held by another program, a read-only file or folder,
// a journal that cannot be rolled back, a folder, device or FIFO in place of the
// file: the file is left as it is and the run goes on read-only or in memory,
// with one log line saying so.

#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class Preferences {
 public:
  /// [Limit: milliseconds] how long opening and each write wait for a lock
  /// another program holds on the file.
  static constexpr int kBusyTimeoutMs = 4000;

  /// How the file serves this run.
  enum class Access {
    ReadWrite,  ///< values read from and written to the file
    ReadOnly,   ///< values read from the file; changes kept in memory only
    Memory,     ///< the file is not used; values in memory only
  };

  /// Opens (or creates) the store at `path` (":memory:" for a throw-away one).
  explicit Preferences(std::string path, int busyTimeoutMs = kBusyTimeoutMs);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// Durable when it returns. A failed write is logged; the value is kept in
  /// memory for the rest of the run.
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Every stored key and its value, as GetInt would answer them.
  std::map<std::string, int, std::less<>> Values() const;

  const std::string& Path() const { return path_; }
  Access access() const { return access_; }
  /// Where a damaged file was moved at open, or "".
  const std::string& MovedAsidePath() const { return movedAside_; }

  /// Why `path` cannot hold a preference store ("is a folder", "is a FIFO",
  /// ...), or "" when it can: it does not exist yet or is a regular file (also
  /// through a symbolic link).
  static std::string PathProblem(const std::string& path);

  struct Location {
    std::string path;  ///< a file path, or ":memory:"
    std::string note;  ///< a line to log when the usual place could not be used; "" otherwise
  };
  /// The default place: $XDG_DATA_HOME/keyhouse/prefs.db, else
  /// $HOME/.local/share/keyhouse/prefs.db, else the same below the home folder
  /// of the user database, else memory.
  static Location DefaultLocation();
  /// The same choice from given values (each null or "" when unset).
  static Location DefaultLocationFrom(const char* xdgDataHome, const char* home, const char* userDbHome);

 private:
  enum class OpenOutcome { Ready, Damaged, Unusable };
  OpenOutcome Open();
  // A store whose file does not exist yet (in a folder it may write) holds
  // nothing: it reads as empty and the file is made at the first change, so
  // a first start does not wait for SQLite to create it.
  bool StartsEmpty();
  void MakeFile();
  void OpenOrSetAside();
  void CloseDb();
  void GoReadOnly(std::string why, bool valuesKnown);
  void GoMemory(std::string why);
  bool LoadStored() const;
  bool Exec(const char* sql) const;
  std::string LastError() const;

  std::string path_;
  std::string movedAside_;
  int busyTimeoutMs_;
  Access access_ = Access::Memory;
  sqlite3* db_ = nullptr;
  // What the file holds, as last read or written; filled at open, or at the
  // first read once a lock that blocked reading has gone.
  mutable std::map<std::string, int, std::less<>> stored_;
  mutable bool loaded_ = false;
  // Changes this run could not write: a value, or nullopt for a deleted key.
  std::map<std::string, std::optional<int>, std::less<>> local_;
  bool clearedLocally_ = false;  // DeleteAll could not reach the file
  std::string openTrouble_;       // SQLite's words for what went wrong at open
  bool unmade_ = false;           // the file is made at the first change (StartsEmpty)
};

/// Class-wide access to the current run's preferences.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

}  // namespace engine
