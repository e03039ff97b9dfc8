#include "engine/core/preferences.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {

namespace fs = std::filesystem;

struct Preferences::Fallback {
  std::map<std::string, int, std::less<>> values;
};

namespace {

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt != nullptr; }
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A free name beside `path` for a broken file: never an existing file.
std::string AsideName(const std::string& path) {
  std::string base = path + ".broken-" + Timestamp();
  std::string candidate = base;
  for (int n = 1; fs::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)), fallback_(std::make_unique<Fallback>()) {
  if (Open()) return;
  std::string reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  if (path_ == ":memory:") return;
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    std::string aside = AsideName(path_);
    fs::rename(path_, aside, ec);
    if (!ec) {
      for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, aside + suffix, ignored);
      }
      movedAside_ = aside;
      Log::Warning("Preferences file " + path_ + " could not be read (" + reason + "); it was moved to " + aside +
                   " and the game starts with default settings.");
      if (Open()) return;
      reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
      if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
      }
    }
  }
  Log::Error("Preferences file " + path_ + " cannot be used (" + reason +
             "); settings are kept in memory for this run only.");
}

Preferences::~Preferences() {
  if (db_) sqlite3_close(db_);
}

bool Preferences::Open() {
  if (path_ != ":memory:") {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
  }
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  if (!Exec("PRAGMA synchronous=FULL")) return false;
  // quick_check reads every page: a file that is not a database, or a damaged one, fails here.
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.stmt) != SQLITE_ROW) return false;
    const unsigned char* text = sqlite3_column_text(check.stmt, 0);
    if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") return false;
  }
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"))
    return false;
  Statement probe(db_, "SELECT key, value FROM prefs LIMIT 1");
  if (!probe) return false;
  int rc = sqlite3_step(probe.stmt);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool Preferences::Exec(const char* sql) const {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  if (auto it = fallback_->values.find(key); it != fallback_->values.end()) return it->second;
  if (!db_) return defaultValue;
  Statement q(db_, "SELECT value FROM prefs WHERE key = ?1");
  if (!q) return defaultValue;
  sqlite3_bind_text(q.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(q.stmt) == SQLITE_ROW) return sqlite3_column_int(q.stmt, 0);
  return defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
  if (db_) {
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
      if (!ok) Exec("ROLLBACK");
    }
    if (ok) {
      fallback_->values.erase(std::string(key));
      return;
    }
    Log::Error("Preferences: could not store " + std::string(key) + " (" + sqlite3_errmsg(db_) +
               "); it is kept for this run only.");
  }
  fallback_->values[std::string(key)] = value;
}

bool Preferences::HasKey(std::string_view key) const {
  if (fallback_->values.find(key) != fallback_->values.end()) return true;
  if (!db_) return false;
  Statement q(db_, "SELECT 1 FROM prefs WHERE key = ?1");
  if (!q) return false;
  sqlite3_bind_text(q.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return sqlite3_step(q.stmt) == SQLITE_ROW;
}

void Preferences::DeleteKey(std::string_view key) {
  fallback_->values.erase(std::string(key));
  if (!db_) return;
  Statement d(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!d) return;
  sqlite3_bind_text(d.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(d.stmt);
}

void Preferences::DeleteAll() {
  fallback_->values.clear();
  if (db_) Exec("DELETE FROM prefs");
}

std::string Preferences::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/keyhouse/prefs.db";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/keyhouse/prefs.db";
  return "keyhouse-prefs.db";
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Run::Current().Prefs().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Run::Current().Prefs().SetInt(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Run::Current().Prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Run::Current().Prefs().DeleteKey(key); }

}  // namespace engine
