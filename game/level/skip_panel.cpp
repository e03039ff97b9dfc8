/*
 * Moves the icon and recolours the background once at start and then on a repeating timer. Awake
 * registers the method under the name that InvokeRepeating in Start uses, so the two strings must
 * match.
 */
#include "game/level/skip_panel.h"

#include <cmath>
#include <limits>
#include <random>

#include "engine/core/log.h"
#include "engine/core/run.h"

void SkipPanel::Awake() { RegisterInvokable("EvreyPeriod", [this] { EvreyPeriod(); }); }

void SkipPanel::Start() {
  EvreyPeriod();
  InvokeRepeating("EvreyPeriod", kPeriod, kPeriod);
}

void SkipPanel::EvreyPeriod() {
  SetRandomIconPos();
  SetRandomBgColor();
}

void SkipPanel::SetRandomIconPos() {
  // With the default res, x falls in -440..440 and y in -190..190.
  const float x = RandomRange(-res.x, res.x);
  const float y = RandomRange(-res.y, res.y);
  if (engine::RectTransform* icon = iconTrans.Get()) icon->anchoredPosition = engine::Vec2(x, y);
}

void SkipPanel::SetRandomBgColor() {
  // 0..256 over 255: a channel may come out slightly above 1.
  const engine::Color color(RandomRange(0, 256) / 255.0f, RandomRange(0, 256) / 255.0f,
                            RandomRange(0, 256) / 255.0f, 1.0f);
  if (engine::Image* background = backgroundImg.Get()) background->color = color;
  engine::Log::Info(color.ToString());
}

float SkipPanel::RandomRange(float min, float max) {
  // The distribution leaves out its upper bound, so the next float above max is passed to let max
  // itself be drawn.
  std::uniform_real_distribution<float> draw(min, std::nextafter(max, std::numeric_limits<float>::max()));
  return draw(engine::Run::Current().Random());
}
