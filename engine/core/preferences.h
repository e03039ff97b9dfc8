#pragma once
// Persistent integer preferences on SQLite: one small table, every write in a
// transaction that is committed before the call returns.

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class Preferences {
 public:
  /// Opens (or creates) the store at `path` (":memory:" for a throw-away one).
  /// A file that cannot be read as a preference store is moved aside, never
  /// overwritten; the store then starts empty and one log line says where the
  /// old file went.
  explicit Preferences(std::string path);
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

  const std::string& Path() const { return path_; }
  /// Where a broken file was moved at open, or "".
  const std::string& MovedAsidePath() const { return movedAside_; }

  /// The default location: $XDG_DATA_HOME/keyhouse/prefs.db, else
  /// ~/.local/share/keyhouse/prefs.db.
  static std::string DefaultPath();

 private:
  bool Open();
  bool Exec(const char* sql) const;

  std::string path_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  struct Fallback;
  std::unique_ptr<Fallback> fallback_;  // values kept when the file cannot be written
};

/// Class-wide access to the current run's preferences.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

}  // namespace engine
