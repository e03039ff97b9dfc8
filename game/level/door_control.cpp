/*
 * Keeps the installed control in the state of the current run, so an install replaces the last one
 * and affects that run alone.
 */
#include "game/level/door_control.h"

#include "engine/core/run.h"

namespace ravo_games {

namespace {
struct InstalledDoorControl {
  const DoorControl* control = nullptr;
};
}  // namespace

const DoorControl* CurrentDoorControl() { return engine::Run::Current().State<InstalledDoorControl>().control; }

void InstallDoorControl(const DoorControl* control) {
  engine::Run::Current().State<InstalledDoorControl>().control = control;
}

}  // namespace ravo_games
