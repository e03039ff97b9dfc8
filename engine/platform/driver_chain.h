#pragma once
// Several frame drivers run as one (a replay or the random tester, then the
// recorder), in the order added.

#include <vector>

#include "engine/platform/frame_driver.h"

namespace engine {

/// Each frame's time passes through each driver in turn; any of them may stop the host.
class DriverChain : public FrameDriver {
 public:
  void Add(FrameDriver* driver) {
    if (driver) drivers_.push_back(driver);
  }
  bool empty() const { return drivers_.empty(); }
  bool BeforeFrame(Run& run) override;
  float FrameSeconds(float measured) override;

 private:
  std::vector<FrameDriver*> drivers_;
};

}  // namespace engine
