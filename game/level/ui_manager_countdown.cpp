#include <string>

#include "game/framework/game_event_manager.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"

namespace ravo_games {

void UIManager::StartTimer(bool isALl) { LaunchTimer(isALl); }

void UIManager::LaunchTimer(bool isALl) {
  // Finished countdowns drop out so the list stays as long as the live ones.
  std::erase_if(_countdowns, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
  engine::RoutineHandle handle = StartCoroutine(Timer(isALl));
  if (handle.IsRunning()) _countdowns.push_back(handle);
}

engine::Routine UIManager::Timer(bool isALl) {
  // The seconds left are the one count; minutes and seconds are read off it at each step.
  // Several countdowns may run at once (after a passage, after a continue); each
  // raises its own time-out, but only the one due first writes the display, so
  // the clock never jumps between two times and its 00:00 is when the enemy hunts.
  auto left = std::make_shared<std::int32_t>(LevelManager::Instance()->GetLevelTimeOut(isALl));
  _clocks.push_back(left);
  for (;; --*left) {
    std::int32_t seconds = 0;
    std::int32_t minutes = 0;
    SecondsToMinutes(*left, seconds, minutes);
    if (DueFirst(*left)) UpdateTimerUI(seconds, minutes);
    if (*left <= 0) {
      std::erase(_clocks, left);
      GameEventManager::Instance()->OnTimeOut();
      co_return;
    }
    co_await engine::WaitForSeconds{1.0f};
  }
}

bool UIManager::DueFirst(std::int32_t secondsLeft) const {
  for (const auto& clock : _clocks)
    if (*clock < secondsLeft) return false;
  return true;
}

std::string UIManager::TimerText(std::int32_t _s, std::int32_t _m) {
  std::string text;
  auto append = [&text](std::int32_t n) {
    if (n <= 9) text += '0';
    text += std::to_string(n);
  };
  append(_m);
  text += ':';
  append(_s);
  return text;
}

void UIManager::UpdateTimerUI(std::int32_t _s, std::int32_t _m) {
  if (TimerTxt) TimerTxt->text = TimerText(_s, _m);
}

void UIManager::SecondsToMinutes(std::int32_t timeOut, std::int32_t& s, std::int32_t& m) {
  s = timeOut % 60;  // C++ keeps the sign of timeOut and truncates toward zero
  m = timeOut / 60;
}

}  // namespace ravo_games
