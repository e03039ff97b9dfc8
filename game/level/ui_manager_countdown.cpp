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
  for (std::int32_t timeOut = LevelManager::Instance()->GetLevelTimeOut(isALl);; --timeOut) {
    std::int32_t seconds = 0;
    std::int32_t minutes = 0;
    SecondsToMinutes(timeOut, seconds, minutes);
    UpdateTimerUI(seconds, minutes);
    if (timeOut <= 0) {
      GameEventManager::Instance()->OnTimeOut();
      co_return;
    }
    co_await engine::WaitForSeconds{1.0f};
  }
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
