#pragma once
// `keyhouse --autoplay [--blind]`: an automatic player. It looks at the game scene as a
// player does (where things stand, what the interface shows), plans its walks
// over the navigation mesh, and acts only through the player's own inputs: the
// walking and turning sticks (driven by their keys), taps on objects and
// buttons, and taps that close advert overlays. It plays from the stored level
// to the end panel and logs one line per level:
//   autoplay: level 2 passed in 41.2 s of 150 s
// (seconds from the hand-over to play to the press that opens the exit, advert
// time included).

#include <string>
#include <vector>

#include "engine/core/run.h"

namespace autoplay {

struct LevelTime {
  int level = 0;
  double seconds = 0;
  int timeOut = 0;
};

struct Report {
  std::vector<LevelTime> passed;
  bool escaped = false;  ///< the end panel was reached
  int catches = 0;
  int catchesBeforeTimeOut = 0;  ///< caught by the enemy at its post: walked into its view
  std::string failure;   ///< why it gave up, when it did
};

/// Starts the automatic player in `run` (an object kept across scene loads).
/// With `quitAtEnd` the run quits once the end panel shows or play fails.
/// A `blind` player does not know where the keys are: it searches the house
/// as a player new to it would, seeing only what its camera shows.
void Install(engine::Run& run, bool quitAtEnd = true, bool blind = false);
/// What the automatic player of `run` has done so far.
const Report& ReportOf(engine::Run& run);
/// Whether every level of the report passed within `share` of its time-out, the
/// end was reached and nobody was caught.
bool PassedWithin(const Report& report, double share);
/// The searching player's measure: every level passed within its time-out and
/// the end reached, never caught before a time-out. A countdown runs on
/// through the passages, so a searching player may be hunted in a later level;
/// caught then, it continues, as a player would.
bool SearchedWithin(const Report& report);

}  // namespace autoplay
