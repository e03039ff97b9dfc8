/*
 * Runs drivers in the order added; the first to refuse a frame keeps later ones from seeing it.
 */
#include "engine/platform/driver_chain.h"

namespace engine {

bool DriverChain::BeforeFrame(Run& run) {
  for (FrameDriver* d : drivers_)
    if (!d->BeforeFrame(run)) return false;
  return true;
}

float DriverChain::FrameSeconds(float measured) {
  for (FrameDriver* d : drivers_) measured = d->FrameSeconds(measured);
  return measured;
}

}  // namespace engine
