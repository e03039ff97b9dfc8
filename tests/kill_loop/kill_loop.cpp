// The kill loop: a progress driver saves the game's preferences one after the
// other, as play does, and is killed with SIGKILL at a random moment; then the
// store must hold, for every key, the last value whose save returned or the one
// being saved when the kill came (never an older one, never another one), no
// file may have been moved aside, and the game must start on the store. Then
// the real game, played from its stored level by its automatic player, is
// killed the same way during play: the stored level may never go back, and
// the store must stay usable.
//
//   keyhouse_kill_loop --kills N --game PATH/keyhouse --dir FOLDER [--seed S] [--play-kills M]
//
// Prints one line per problem and a summary; exits 1 when anything was lost.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/run.h"
#include "game/level/preference_keys.h"

namespace {

namespace fs = std::filesystem;

// Counts the driver's saves across runs; the game ignores it.
constexpr const char* kWritesKey = "killLoopWrites";

struct Key {
  const char* name;
  int (*value)(long n);  // the value the n-th save of the run writes, within the key's range
};

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {kWritesKey, [](long n) { return static_cast<int>(n); }},
      {ravo_games::kCurrentLevelIdKey, [](long n) { return static_cast<int>(n % 6); }},
      {ravo_games::kIsFirstTimeKey, [](long n) { return static_cast<int>(n % 2); }},
      {ravo_games::kCharacterIndexKey, [](long n) { return static_cast<int>(n % 2); }},
      {ravo_games::kLookSensitivity.key, [](long n) { return static_cast<int>(25 + n % 276); }},
      {ravo_games::kSoundOn.key, [](long n) { return static_cast<int>(n % 2); }},
      {ravo_games::kMusicVolume.key, [](long n) { return static_cast<int>(n % 101); }},
      {ravo_games::kFrameRateCap.key, [](long n) { return n % 2 ? 30 : 60; }},
      {ravo_games::kLeftHanded.key, [](long n) { return static_cast<int>(n % 2); }},
  };
  return keys;
}

void Say(int fd, const std::string& line) {
  const std::string text = line + "\n";
  (void)!::write(fd, text.data(), text.size());
}

// The child: says what the store held ("had K V"), then saves key after key
// until killed: "begin K V" before a save, "done K V" once it has returned (and
// so is durable).
[[noreturn]] void Drive(const std::string& path, int out) {
  engine::Run run(engine::RunSettings{.prefsPath = path});
  auto& prefs = run.Prefs();
  long n = prefs.GetInt(kWritesKey, 0);
  // What this run starts from: what an earlier run or the game left.
  for (const Key& key : Keys())
    if (prefs.HasKey(key.name)) Say(out, std::string("had ") + key.name + " " + std::to_string(prefs.GetInt(key.name)));
  Say(out, "ready");
  for (;;) {
    ++n;
    for (const Key& key : Keys()) {
      const int value = key.value(n);
      Say(out, std::string("begin ") + key.name + " " + std::to_string(value));
      prefs.SetInt(key.name, value);
      Say(out, std::string("done ") + key.name + " " + std::to_string(value));
    }
  }
}

struct Seen {
  std::optional<int> done;      // the last value whose save returned
  std::optional<int> inFlight;  // begun, not returned
};

struct Options {
  long kills = 20;
  std::string game;
  std::string dir;
  unsigned seed = 20261224;
  long startEvery = 1;  // start the game after every n-th kill
  long playKills = 0;   // kills of the real game during play
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--kills") o.kills = std::stol(value);
    else if (flag == "--game") o.game = value;
    else if (flag == "--dir") o.dir = value;
    else if (flag == "--seed") o.seed = static_cast<unsigned>(std::stoul(value));
    else if (flag == "--start-every") o.startEvery = std::stol(value);
    else if (flag == "--play-kills") o.playKills = std::stol(value);
  }
  return o;
}

std::string ReadAll(int fd) {
  std::string text;
  char buf[65536];
  for (ssize_t got; (got = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(got));
  return text;
}

// Runs the game briefly on the store; true when it exits 0.
bool GameStarts(const Options& o, const std::string& path) {
  pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(o.game.c_str(), o.game.c_str(), "--headless", "--frames", "20", "--scene", "Game", "--prefs",
            path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The stored level (-1 when none) and whether the store opened as it was.
std::optional<int> StoredLevel(const std::string& path) {
  engine::Run check(engine::RunSettings{.prefsPath = path});
  auto& prefs = check.Prefs();
  if (!prefs.MovedAsidePath().empty() || prefs.access() != engine::Preferences::Access::ReadWrite) return std::nullopt;
  return prefs.GetInt(ravo_games::kCurrentLevelIdKey, -1);
}

// The game played by its automatic player from the stored level, killed at a
// random moment of play; a run that ends by itself (the house escaped) starts
// the next from level 0. Returns the number of problems.
long KillDuringPlay(const Options& o, const std::string& path, std::mt19937& rng, long& escapes, long& highest) {
  std::uniform_int_distribution<int> delayMillis(300, 2500);
  long problems = 0;
  for (long kill = 1; kill <= o.playKills; ++kill) {
    const std::optional<int> before = StoredLevel(path);
    if (!before) {
      std::printf("play kill %ld: the store could not be used as it was\n", kill);
      return problems + 1;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::execl(o.game.c_str(), o.game.c_str(), "--headless", "--autoplay", "--prefs", path.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMillis(rng)));
    int status = 0;
    const bool endedAlone = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!endedAlone) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    const std::optional<int> after = StoredLevel(path);
    if (!after) {
      std::printf("play kill %ld: the store could not be used after the kill\n", kill);
      ++problems;
      continue;
    }
    if (*after < *before) {
      std::printf("play kill %ld: the stored level went back from %d to %d\n", kill, *before, *after);
      ++problems;
    }
    highest = std::max<long>(highest, *after);
    if (endedAlone) {
      // Its exit code is the automatic player's verdict on its pace, not the store's.
      if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::printf("play kill %ld: the game ended by itself, not cleanly (status %d)\n", kill, status);
        ++problems;
      }
      ++escapes;
      fs::remove(path);  // escaped: the next round from level 0
    }
  }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  if (o.game.empty() || o.dir.empty() || o.kills <= 0) {
    std::fprintf(stderr, "usage: keyhouse_kill_loop --kills N --game PATH --dir FOLDER [--seed S] [--start-every N]\n");
    return 2;
  }
  fs::remove_all(o.dir);
  fs::create_directories(o.dir);
  const std::string path = (fs::path(o.dir) / "prefs.db").string();
  std::mt19937 rng(o.seed);
  std::uniform_int_distribution<int> delayMicros(0, 60000);  // a few saves take this long

  long lost = 0, midSave = 0, starts = 0, failedStarts = 0, saves = 0;
  for (long kill = 1; kill <= o.kills; ++kill) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 3;
    pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      Drive(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Wait until the driver has opened the store, then kill it at a random moment.
    char c = 0;
    std::string had, line;
    while (::read(pipeFds[0], &c, 1) == 1) {
      if (c != '\n') {
        line.push_back(c);
        continue;
      }
      if (line == "ready") break;
      had += line + "\n";
      line.clear();
    }
    const std::string first = line;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string said = ReadAll(pipeFds[0]);
    ::close(pipeFds[0]);
    if (first != "ready") {
      std::printf("kill %ld: the driver did not start (%s)\n", kill, first.c_str());
      ++lost;
      continue;
    }

    std::map<std::string, Seen> seen;
    std::istringstream lines(had + said);
    std::string word, key;
    int value = 0;
    bool inSave = false;
    while (lines >> word >> key >> value) {
      Seen& s = seen[key];
      if (word == "had") {
        s.done = value;
      } else if (word == "begin") {
        s.inFlight = value;
        inSave = true;
      } else if (word == "done") {
        s.done = value;
        s.inFlight.reset();
        inSave = false;
        ++saves;
      }
    }
    if (inSave) ++midSave;

    {
      engine::Run check(engine::RunSettings{.prefsPath = path});
      auto& prefs = check.Prefs();
      if (!prefs.MovedAsidePath().empty() || prefs.access() != engine::Preferences::Access::ReadWrite) {
        std::printf("kill %ld: the store could not be used as it was\n", kill);
        ++lost;
      }
      for (const auto& [name, s] : seen) {
        if (!s.done && !s.inFlight) continue;
        const int stored = prefs.GetInt(name, -1);
        const bool fine = (s.done && stored == *s.done) || (s.inFlight && stored == *s.inFlight) ||
                          (!s.done && !prefs.HasKey(name));
        if (!fine) {
          std::printf("kill %ld: %s is %d, but the last save that returned wrote %s (and %s was being saved)\n", kill,
                      name.c_str(), stored, s.done ? std::to_string(*s.done).c_str() : "nothing",
                      s.inFlight ? std::to_string(*s.inFlight).c_str() : "nothing");
          ++lost;
        }
      }
    }
    for (const auto& entry : fs::directory_iterator(o.dir))
      if (entry.path().filename().string().find(".broken-") != std::string::npos) {
        std::printf("kill %ld: %s was moved aside\n", kill, entry.path().c_str());
        ++lost;
      }
    if (kill % o.startEvery == 0) {
      ++starts;
      if (!GameStarts(o, path)) {
        std::printf("kill %ld: the game did not start on the store\n", kill);
        ++failedStarts;
      }
    }
  }
  std::printf("%ld kills (%ld in the middle of a save), %ld saves returned, %ld values lost or torn, "
              "%ld game starts, %ld failed\n",
              o.kills, midSave, saves, lost, starts, failedStarts);
  long playProblems = 0;
  if (o.playKills > 0) {
    fs::remove(path);
    long escapes = 0, highest = -1;
    playProblems = KillDuringPlay(o, path, rng, escapes, highest);
    std::printf("%ld kills of the game during play, %ld escapes, highest stored level %ld, %ld problems\n", o.playKills,
                escapes, highest, playProblems);
  }
  return lost == 0 && failedStarts == 0 && playProblems == 0 ? 0 : 1;
}
