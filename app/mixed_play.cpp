#include "mixed_play.h"

#include <string>

#include "autoplay/autoplay.h"
#include "autoplay/level_watch.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/platform/input.h"

namespace app {

MixedPlay::MixedPlay(std::uint32_t seed, bool blind) : monkey_(seed), blind_(blind) { burstLeft_ = kBurstMin; }

void MixedPlay::StartBurst(engine::Run& run) {
  if (engine::GameObject* o = player_.Get()) run.Destroy(o);
  player_ = nullptr;
  // Whatever the automatic player held (a walk, a turn, a tap) is let go.
  engine::InputState::Of(run).ReleaseAll();
  autoplaying_ = false;
  burstLeft_ = kBurstMin + static_cast<int>(monkey_.Below(kBurstSpread + 1));
}

void MixedPlay::StartTurn(engine::Run& run) {
  autoplay::Install(run, false, blind_);
  player_ = engine::GameObject::Find("Autoplay");
  autoplaying_ = true;
  turnFrames_ = 0;
  offPlay_ = 0;
}

bool MixedPlay::BeforeFrame(engine::Run& run) {
  ++frame_;
  const int seen = autoplay::CurrentLevel(run);
  const int level = seen >= 0 ? seen : level_;
  const bool moved = level != level_;
  level_ = level;
  if (moved && reached_.insert(level).second)
    engine::Log::Info("monkey: level " + std::to_string(level) + " reached at frame " + std::to_string(frame_));
  // Past the last level: the end panel.
  if (moved && seen >= 0 && seen >= autoplay::LevelCount(run)) ++escapes_;
  if (autoplaying_) {
    offPlay_ = autoplay::InPlay(run) ? 0 : offPlay_ + 1;
    if (moved || ++turnFrames_ >= kTurnFrames || offPlay_ >= kOffPlayFrames) StartBurst(run);
    else return true;
  }
  // The burst, then the gesture under way to its end; the automatic player
  // takes over once play is on.
  if (burstLeft_ > 0) --burstLeft_;
  else if (!monkey_.Busy() && autoplay::InPlay(run)) {
    StartTurn(run);
    return true;
  }
  return monkey_.BeforeFrame(run);
}

std::string MixedPlay::Summary() const {
  std::string line = "monkey: levels reached";
  for (int level : reached_) line += " " + std::to_string(level);
  return line + "; escaped " + std::to_string(escapes_) + (escapes_ == 1 ? " time" : " times");
}

}  // namespace app
