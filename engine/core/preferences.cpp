#include "engine/core/preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/durable_storage.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// What a column holds when it is not a 32-bit whole number, in a tester's words; "" when it is one.
std::string NotAWholeNumber(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (v >= INT32_MIN && v <= INT32_MAX) return "";
      return "the 64-bit number " + std::to_string(v);
    }
    case SQLITE_FLOAT: return "the fraction " + std::to_string(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "nothing (NULL)";
  }
}

// A key from the file as a line shows it: control bytes and the like as \xHH.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Owns one prepared statement and finalizes it at scope end. A failed prepare leaves stmt null,
// which the bool test reports and sqlite3_finalize accepts; copying is deleted because two owners
// would finalize twice.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt != nullptr; }
};

// UTC time to the second, 15 characters long, so two calls within one second give the same text.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A free name beside `path` for a damaged file: never an existing file.
std::string AsideName(const std::string& path) {
  std::string base = path + ".broken-" + Timestamp();
  std::string candidate = base;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as taken. The names tried
  // are base, base-1, base-2 and so on.
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// False for a link, a folder or a missing path, since a link itself is examined and not its
// target.
bool IsPlainFile(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// Extended SQLite codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
int Primary(int code) { return code & 0xff; }

// What SQLite says when it reads the whole file: SQLITE_OK, or the failing code
// (SQLITE_CORRUPT when the check ran and found damage).
int CheckIntegrity(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check) return sqlite3_extended_errcode(db);
  int rc = sqlite3_step(check.stmt);
  // An undamaged file yields a row with the text "ok", so ending without a row counts as damage,
  // while another code means the check itself could not run.
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : sqlite3_extended_errcode(db);
  const unsigned char* text = sqlite3_column_text(check.stmt, 0);
  if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") return SQLITE_CORRUPT;
  return SQLITE_OK;
}

// SQLite creates its journal beside the database, so a writable file in a read-only folder still
// cannot be saved to.
bool FolderWritable(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return ::access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
}

}  // namespace

Preferences::Preferences(std::string path, int busyTimeoutMs) : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {
  if (path_ == ":memory:") {
    loaded_ = true;
    return;
  }
  if (std::string problem = PathProblem(path_); !problem.empty()) {
    GoMemory(problem + ", not a file");
    return;
  }
  if (StartsEmpty()) return;
  OpenOrSetAside();
}

bool Preferences::StartsEmpty() {
  std::error_code ec;
  if (fs::symlink_status(path_, ec).type() != fs::file_type::not_found) return false;
  // A journal left beside a missing file is SQLite's to judge.
  for (const char* suffix : {"-journal", "-wal"})
    if (fs::symlink_status(path_ + suffix, ec).type() != fs::file_type::not_found) return false;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (!FolderWritable(path_)) return false;  // opened now, to say so at the start
  access_ = Access::ReadWrite;
  stored_.clear();
  loaded_ = true;
  unmade_ = true;
  return true;
}

void Preferences::MakeFile() {
  if (!unmade_) return;
  unmade_ = false;
  OpenOrSetAside();
}

void Preferences::OpenOrSetAside() {
  if (Open() != OpenOutcome::Damaged) return;

  // SQLite itself says the file is not a database or is damaged: keep it, under
  // a new name, and start a fresh store.
  const std::string reason = openTrouble_;
  CloseDb();
  if (!IsPlainFile(path_)) {
    GoMemory("cannot be read (" + reason + ")");
    return;
  }
  std::error_code ec;
  const std::string aside = AsideName(path_);
  fs::rename(path_, aside, ec);
  if (ec) {
    GoMemory("cannot be read (" + reason + ") nor moved aside (" + ec.message() + ")");
    return;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    if (IsPlainFile(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ignored);
  }
  movedAside_ = aside;
  Log::Warning("Preferences file " + path_ + " could not be read (" + reason + "); it was moved to " + aside +
               " and the game starts with default settings.");
  if (Open() == OpenOutcome::Damaged) {
    CloseDb();
    GoMemory("cannot be read (" + openTrouble_ + ")");
  }
}

// Nothing is saved here: successful writes were committed at once, and what is in local_ ends with
// the object.
Preferences::~Preferences() { CloseDb(); }

void Preferences::CloseDb() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// With loaded_ true and stored_ empty, reads give defaults or local_ values and do not go back to
// the file.
void Preferences::GoMemory(std::string why) {
  CloseDb();
  access_ = Access::Memory;
  stored_.clear();
  loaded_ = true;
  Log::Error("Preferences file " + path_ + " " + why +
             "; it is left as it is and settings are kept in memory for this run only.");
}

// The connection stays open, so while loaded_ is false a read that needs stored_ can try
// LoadStored again.
void Preferences::GoReadOnly(std::string why, bool valuesKnown) {
  access_ = Access::ReadOnly;
  // Reads that wait for a lock would stall frames; they try once and move on.
  if (!valuesKnown && db_) sqlite3_busy_timeout(db_, 0);
  Log::Warning("Preferences file " + path_ + " " + why + "; the game " +
               (valuesKnown ? "uses the stored settings" : "starts with default settings until it can read the stored ones") +
               " but saves nothing to it in this run.");
}

// Settles the access mode in steps: open, integrity check, read-only test, write lock, table
// creation, load. Damaged leaves the connection open for the caller to close, Unusable has already
// gone to memory, and Ready covers both read-write and read-only.
Preferences::OpenOutcome Preferences::Open() {
  access_ = Access::Memory;
  loaded_ = false;
  stored_.clear();
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    GoMemory("cannot be opened (" + std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + ")");
    return OpenOutcome::Unusable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs_);

  // quick_check reads every page: a file that is not a database, or a damaged
  // one, fails here; so does one that another program has locked.
  rc = CheckIntegrity(db_);
  if (Primary(rc) == SQLITE_NOTADB || Primary(rc) == SQLITE_CORRUPT) {
    // When quick_check runs and reports damage in its result row, the connection itself holds no
    // error, so the reason is worded here instead of taken from LastError.
    openTrouble_ = rc == SQLITE_CORRUPT && sqlite3_errcode(db_) == SQLITE_OK ? "the integrity check failed" : LastError();
    return OpenOutcome::Damaged;
  }
  if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) {
    GoReadOnly("is locked by another program (" + LastError() + ")", false);
    return OpenOutcome::Ready;
  }
  if (rc != SQLITE_OK) {
    GoMemory("cannot be read (" + LastError() + ")");
    return OpenOutcome::Unusable;
  }

  const bool fileReadOnly = sqlite3_db_readonly(db_, "main") == 1;
  if (fileReadOnly || !FolderWritable(path_)) {
    if (!LoadStored()) {
      GoMemory("is not a preference store (" + LastError() + ")");
      return OpenOutcome::Unusable;
    }
    GoReadOnly(fileReadOnly ? "cannot be written (the file is read-only)" : "cannot be written (its folder is read-only)",
               true);
    return OpenOutcome::Ready;
  }

  // Set only once the file was read: reading the schema for it would wait for
  // a lock a second time.
  Exec("PRAGMA synchronous=FULL");
  // Take the write lock once now, so that another program holding it is found
  // here rather than at the first save.
  if (!Exec("BEGIN IMMEDIATE")) {
    // Code and message are read first, because the queries in LoadStored replace the connection's
    // last error.
    const int code = sqlite3_extended_errcode(db_);
    const std::string error = LastError();
    const bool known = LoadStored();
    const bool locked = Primary(code) == SQLITE_BUSY || Primary(code) == SQLITE_LOCKED;
    GoReadOnly((locked ? "is locked by another program (" : "cannot be written (") + error + ")", known);
    return OpenOutcome::Ready;
  }
  bool ok = Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
  ok = ok && Exec("COMMIT");
  if (!ok) {
    const std::string error = LastError();
    Exec("ROLLBACK");
    GoReadOnly("cannot be written (" + error + ")", LoadStored());
    return OpenOutcome::Ready;
  }
  if (!LoadStored()) {
    GoMemory("is not a preference store (" + LastError() + ")");
    return OpenOutcome::Unusable;
  }
  access_ = Access::ReadWrite;
  return OpenOutcome::Ready;
}

bool Preferences::LoadStored() const {
  if (!db_) return false;
  {
    Statement exists(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!exists) return false;
    const int rc = sqlite3_step(exists.stmt);
    if (rc == SQLITE_DONE) {  // a fresh database, not written yet
      stored_.clear();
      loaded_ = true;
      return true;
    }
    if (rc != SQLITE_ROW) return false;
  }
  Statement q(db_, "SELECT key, value FROM prefs");
  if (!q) return false;
  std::map<std::string, int, std::less<>> values;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(q.stmt, 0);
    if (!key) continue;
    const std::string name = reinterpret_cast<const char*>(key);
    // Only a 32-bit whole number is a preference; anything else another
    // program (or an old build) wrote reads as absent, with a line, so the
    // reader answers its default, and the stored value stays as it was.
    if (const std::string odd = NotAWholeNumber(q.stmt, 1); !odd.empty()) {
      Log::Warning("Preference " + Printable(name) + " in " + path_ + " holds " + odd +
                   ", not a 32-bit whole number; using the default");
      continue;
    }
    values[name] = sqlite3_column_int(q.stmt, 1);
  }
  if (rc != SQLITE_DONE) return false;
  stored_ = std::move(values);
  loaded_ = true;
  return true;
}

bool Preferences::Exec(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string Preferences::LastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

// A local_ entry decides first; one without a value marks a key deleted in this run and gives the
// default.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
  if (auto it = local_.find(key); it != local_.end()) return it->second ? *it->second : defaultValue;
  if (clearedLocally_) return defaultValue;
  if (!loaded_) LoadStored();
  auto it = stored_.find(key);
  return it != stored_.end() ? it->second : defaultValue;
}

std::map<std::string, int, std::less<>> Preferences::Values() const {
  std::map<std::string, int, std::less<>> out;
  if (!clearedLocally_) {
    if (!loaded_) LoadStored();
    out = stored_;
  }
  // Local changes go over the stored values: stored a=1, b=2 with a deleted locally and c=3 set
  // locally gives b=2, c=3.
  for (const auto& [key, value] : local_) {
    if (value) out[key] = *value;
    else out.erase(key);
  }
  return out;
}

bool Preferences::HasKey(std::string_view key) const {
  if (auto it = local_.find(key); it != local_.end()) return it->second.has_value();
  if (clearedLocally_) return false;
  if (!loaded_) LoadStored();
  return stored_.find(key) != stored_.end();
}

void Preferences::SetInt(std::string_view key, int value) {
  MakeFile();
  if (access_ == Access::ReadWrite) {
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok) {
      Statement w(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
      ok = static_cast<bool>(w);
      if (ok) {
        sqlite3_bind_text(w.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(w.stmt, 2, value);
        ok = sqlite3_step(w.stmt) == SQLITE_DONE;
      }
      ok = ok && Exec("COMMIT");
      if (!ok) {
        const std::string error = LastError();
        Exec("ROLLBACK");
        Log::Error("Preferences: could not store " + std::string(key) + " (" + error + "); it is kept for this run only.");
      }
    } else {
      Log::Error("Preferences: could not store " + std::string(key) + " (" + LastError() +
                 "); it is kept for this run only.");
    }
    if (ok) {
      FlushDurableStorage();
      stored_[std::string(key)] = value;
      // After a DeleteAll that could not reach the file, older stored values
      // stay hidden; this one is not.
      if (clearedLocally_)
        local_[std::string(key)] = value;
      else
        local_.erase(std::string(key));
      return;
    }
  }
  local_[std::string(key)] = value;
}

void Preferences::DeleteKey(std::string_view key) {
  MakeFile();
  if (access_ == Access::ReadWrite) {
    Statement d(db_, "DELETE FROM prefs WHERE key = ?1");
    if (d) {
      sqlite3_bind_text(d.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(d.stmt) == SQLITE_DONE) {
        FlushDurableStorage();
        stored_.erase(std::string(key));
        local_.erase(std::string(key));
        return;
      }
    }
    Log::Error("Preferences: could not delete " + std::string(key) + " (" + LastError() +
               "); it is gone for this run only.");
  }
  local_[std::string(key)] = std::nullopt;
}

void Preferences::DeleteAll() {
  MakeFile();
  local_.clear();
  if (access_ == Access::ReadWrite) {
    if (Exec("DELETE FROM prefs")) {
      FlushDurableStorage();
      stored_.clear();
      clearedLocally_ = false;
      return;
    }
    Log::Error("Preferences: could not delete the settings (" + LastError() + "); they are gone for this run only.");
  }
  clearedLocally_ = true;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Run::Current().Prefs().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Run::Current().Prefs().SetInt(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Run::Current().Prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Run::Current().Prefs().DeleteKey(key); }

}  // namespace engine
