/*
 * Puts the automatic player into a run, hands it that run's own report to fill in, and judges the
 * report afterwards.
 */
#include "autoplay/autoplay.h"

#include "autoplay/auto_player.h"
#include "engine/core/game_object.h"

namespace autoplay {

namespace {
struct AutoplayState {
  Report report;
};
}  // namespace

void Install(engine::Run& run, bool quitAtEnd, bool blind) {
  auto* o = engine::GameObject::Create("Autoplay");
  run.DontDestroyOnLoad(o);
  auto* player = o->AddComponent<AutoPlayer>();
  player->quitAtEnd = quitAtEnd;
  player->blind = blind;
  // ReportOf reads this same object, so results can be followed while play goes on.
  player->report = &run.State<AutoplayState>().report;
}

const Report& ReportOf(engine::Run& run) { return run.State<AutoplayState>().report; }

bool PassedWithin(const Report& report, double share) {
  if (!report.escaped || report.catches > 0 || !report.failure.empty()) return false;
  // With share 0.5 and a time-out of 150 s, 75 s passes and 76 s fails.
  for (const LevelTime& l : report.passed)
    if (l.seconds > share * l.timeOut) return false;
  // An empty report gets through the loop, so it is turned down here.
  return !report.passed.empty();
}

bool SearchedWithin(const Report& report) {
  if (!report.escaped || report.catchesBeforeTimeOut > 0 || !report.failure.empty()) return false;
  for (const LevelTime& l : report.passed)
    if (l.seconds > l.timeOut) return false;
  return !report.passed.empty();
}

}  // namespace autoplay
