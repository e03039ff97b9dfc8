// Cold start of the keyhouse executable: wall time from exec to exit after one
// frame, and peak memory, for two builds side by side (today's and another,
// e.g. an older commit built elsewhere), runs interleaved so that both see the
// same machine. Not a Google Benchmark program: what it times is a whole process.
//
//   bench_startup --current build/release/app/keyhouse
//                 --base /tmp/base/build/app/keyhouse --base-assets /tmp/base/assets [--runs 20] [--cpu 3]
//
// Windowed figures need a display (xvfb-run -a bench_startup ...); without one
// they are skipped.

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Build {
  std::string name;
  std::string exe;
  std::string assets;  // KEYHOUSE_ASSETS for it; empty: its own lookup
};

struct Sample {
  double ms = 0;
  long peakKiB = 0;
  int status = -1;
};

int g_cpu = -1;
std::string g_scratch;

// Runs `exe args...` with stdout and stderr to /dev/null, in the scratch folder.
Sample RunOnce(const Build& b, const std::vector<std::string>& args) {
  std::vector<std::string> all{b.exe};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back("--prefs");
  all.push_back(g_scratch + "/prefs-" + b.name + ".db");
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (g_cpu >= 0) {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(g_cpu, &set);
      sched_setaffinity(0, sizeof set, &set);
    }
    if (!b.assets.empty()) setenv("KEYHOUSE_ASSETS", b.assets.c_str(), 1);
    if (chdir(g_scratch.c_str()) != 0) _exit(126);
    std::FILE* null = std::fopen("/dev/null", "w");
    if (null) {
      dup2(fileno(null), 1);
      dup2(fileno(null), 2);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  Sample s;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  s.peakKiB = usage.ru_maxrss;
  s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

struct Figures {
  double ms = 0;
  long peakKiB = 0;
  int status = 0;
};

// `runs` interleaved runs of each build; medians of time, largest peak.
std::vector<Figures> Compare(const std::vector<Build>& builds, const std::vector<std::vector<std::string>>& args,
                             int runs) {
  std::vector<std::vector<double>> times(builds.size());
  std::vector<Figures> out(builds.size());
  for (std::size_t i = 0; i < builds.size(); ++i) RunOnce(builds[i], args[i]);  // warm the page cache
  for (int r = 0; r < runs; ++r)
    for (std::size_t i = 0; i < builds.size(); ++i) {
      const Sample s = RunOnce(builds[i], args[i]);
      times[i].push_back(s.ms);
      out[i].peakKiB = std::max(out[i].peakKiB, s.peakKiB);
      if (s.status != 0) out[i].status = s.status;  // an older build's stand-in for the empty scene exits 2
    }
  for (std::size_t i = 0; i < builds.size(); ++i) out[i].ms = Median(times[i]);
  return out;
}

void Report(const char* what, const std::vector<Build>& builds, const std::vector<Figures>& f) {
  std::printf("%-34s", what);
  for (std::size_t i = 0; i < builds.size(); ++i)
    std::printf("  %s %7.1f ms %6.1f MiB%s", builds[i].name.c_str(), f[i].ms, static_cast<double>(f[i].peakKiB) / 1024.0,
                f[i].status ? " (exit!=0)" : "");
  if (builds.size() == 2 && f[1].ms > 0) std::printf("  ratio %.2f", f[0].ms / f[1].ms);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Build current{"current", "", ""};
  Build base{"base", "", ""};
  int runs = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i];
    const std::string v = argv[i + 1];
    if (k == "--current") current.exe = v;
    else if (k == "--base") base.exe = v;
    else if (k == "--base-assets") base.assets = v;
    else if (k == "--runs") runs = std::max(1, std::atoi(v.c_str()));
    else if (k == "--cpu") g_cpu = std::atoi(v.c_str());
    else {
      std::fprintf(stderr, "unknown option %s\n", k.c_str());
      return 2;
    }
  }
  if (current.exe.empty()) {
    std::fprintf(stderr, "usage: bench_startup --current EXE [--base EXE --base-assets DIR] [--runs N] [--cpu N]\n");
    return 2;
  }
  // Each run starts in a scratch folder: the paths must not depend on this one.
  for (Build* b : {&current, &base})
    for (std::string* path : {&b->exe, &b->assets})
      if (!path->empty()) *path = std::filesystem::absolute(*path).string();
  std::vector<Build> builds{current};
  if (!base.exe.empty()) builds.push_back(base);
  char tmpl[] = "/tmp/keyhouse_startup_XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  g_scratch = tmpl;

  const std::vector<std::string> game{"--headless", "--frames", "1", "--scene", "Game"};
  Report("game scene, headless, 1 frame", builds, Compare(builds, {game, game}, runs));
  // Today's build has an empty scene; an older one may not, and then stands in
  // with an unknown scene name: everything but building a scene and its frame.
  const std::vector<std::string> empty{"--headless", "--frames", "1", "--scene", "Empty"};
  const std::vector<std::string> none{"--headless", "--frames", "1", "--scene", "NoSuchScene"};
  Report("empty scene, headless, 1 frame", builds, Compare(builds, {empty, none}, runs));
  const std::vector<std::string> played{"--headless", "--frames", "600", "--scene", "Game"};
  Report("game scene, headless, 600 frames", builds, Compare(builds, {played, played}, std::max(3, runs / 4)));
  if (std::getenv("DISPLAY")) {
    const std::vector<std::string> windowed{"--frames", "60", "--scene", "Game", "--size", "720x1280"};
    Report("game scene, windowed, 60 frames", builds, Compare(builds, {windowed, windowed}, std::max(3, runs / 4)));
  } else {
    std::printf("windowed: no DISPLAY, skipped (run under xvfb-run)\n");
  }
  std::filesystem::remove_all(g_scratch);
  return 0;
}
