#pragma once
// Plays a recording (recording_format.h) back: feeds each frame's events
// before it begins, gives every frame its recorded time, and stops the host
// after the last frame.

#include <cstddef>
#include <utility>

#include "engine/platform/frame_driver.h"
#include "engine/platform/recording_format.h"

namespace engine {

class InputPlayer : public FrameDriver {
 public:
  explicit InputPlayer(Recording recording) : recording_(std::move(recording)) {}
  bool BeforeFrame(Run& run) override;
  float FrameSeconds(float measured) override;
  const Recording& recording() const { return recording_; }

 private:
  Recording recording_;
  std::size_t nextEvent_ = 0;
  std::size_t nextTime_ = 0;
  float seconds_ = 0;
  long frame_ = 0;
};

}  // namespace engine
