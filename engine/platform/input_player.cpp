/*
 * Moves two cursors through the recording's frame-ordered events and frame times, so that each
 * entry is applied once, just before its frame.
 */
#include "engine/platform/input_player.h"

#include "engine/core/run.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/input.h"

namespace engine {

bool InputPlayer::BeforeFrame(Run& run) {
  if (frame_ == 0) seconds_ = kHeadlessFrameSeconds;
  const long now = static_cast<long>(run.GetTime().frameCount);
  // With frames at 600, frames 0 to 599 play and an event noted at 600 is not fed.
  if (now >= recording_.frames) return false;
  auto& input = InputState::Of(run);
  const auto& events = recording_.events;
  while (nextEvent_ < events.size() && events[nextEvent_].frame <= now) input.Apply(events[nextEvent_++].event);
  const auto& times = recording_.frameTimes;
  while (nextTime_ < times.size() && times[nextTime_].first <= now) seconds_ = times[nextTime_++].second;
  ++frame_;
  return true;
}

float InputPlayer::FrameSeconds(float) { return seconds_; }

}  // namespace engine
