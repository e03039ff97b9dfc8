#pragma once
// The skip panel of the game scene: shown (by the advertising loader) when the
// configuration says so, it moves its icon to a random place and gives its
// background a random colour at once and every 2.5 s of game time.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_life.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

class SkipPanel : public engine::Component {
 public:
  /// Seconds of game time between two changes.
  static constexpr float kPeriod = 2.5f;

  engine::WeakRef<engine::Image> backgroundImg;       ///< editor setting
  engine::WeakRef<engine::RectTransform> iconTrans;  ///< editor setting: the icon's rectangle
  /// Half the range of icon positions, canvas units; not an editor setting.
  engine::Vec2 res{440.0f, 190.0f};

  void Awake() override;
  void Start() override;

 private:
  void EvreyPeriod();
  void SetRandomIconPos();
  void SetRandomBgColor();
  /// A uniform real from `min` to `max`, both included, from the run's random numbers.
  static float RandomRange(float min, float max);
};
