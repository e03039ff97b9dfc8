/*
 * Counts play time without a new key and, after enough of it, offers a button that leads to a
 * hint. Update drives the timers, the button and the hint's animation; a key taken or a change of
 * level resets the count and clears the hint. Press reaches ShowHint directly or through a
 * rewarded video's callback, and ShowHint picks the target, creates the glow and starts showLeft_.
 * A hint is running while showLeft_ is above zero, and Hide clears its timer, glow and mark
 * together.
 */
#include "game/level/hint_giver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/controller/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "game/framework/game_event_manager.h"
#include "game/level/level_manager.h"
#include "game/level/preference_keys.h"

namespace ravo_games {

namespace {

bool Shown(const engine::WeakRef<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

void SetShown(const engine::WeakRef<engine::GameObject>& o, bool shown) {
  // Update calls this every frame, so the state is compared first and SetActive runs only on a
  // change.
  if (engine::GameObject* x = o.Get())
    if (x->activeSelf() != shown) x->SetActive(shown);
}

engine::Vec3 MiddleOf(engine::GameObject* o) {
  if (auto* c = o->GetComponentInChildren<engine::Collider>()) return c->bounds().center;
  return o->transform()->position();
}

}  // namespace

void HintGiver::Start() {
  on = Utils::ReadIntSetting(kHints) != 0;
  GameEventManager::Instance()->onKeyCollected.Add(this, &HintGiver::KeyTaken);
  SetShown(button, false);
  if (auto* m = mark.Get()) m->gameObject()->SetActive(false);
}

void HintGiver::OnDestroy() {
  // The bus holds a pointer to this object, so the handler must be removed before the object goes.
  // The bus is tested for null in case it is already gone.
  if (GameEventManager* bus = GameEventManager::Instance()) bus->onKeyCollected.Remove(this, &HintGiver::KeyTaken);
}

void HintGiver::KeyTaken() {
  quiet_ = 0;
  Hide();
}

void HintGiver::Update() {
  if (!on) return;
  // Without a level manager the level is -1, which is also the starting value of level_, so no
  // change is seen until a real level appears.
  const int level = LevelManager::Instance() ? LevelManager::Instance()->currentLevelId : -1;
  if (level != level_) {
    level_ = level;
    quiet_ = 0;
    Hide();
  }
  const bool playing = Shown(playShown);
  if (playing) quiet_ += engine::Time::deltaTime();
  if (showLeft_ > 0) {
    showLeft_ -= engine::Time::deltaTime();
    if (showLeft_ <= 0) {
      Hide();
    } else {
      PlaceMark();
      // The intensity swings between 0.5 and 2.5, with one pulse in about 0.8 seconds (2π / 8).
      if (auto* light = glow_ ? glow_->GetComponent<engine::Light>() : nullptr)
        light->intensity = 1.5f + std::sin(static_cast<float>(engine::Time::time()) * 8.0f);
    }
  }
  // The offer for a video is asked of the network once a second, not every frame.
  const bool byReward = AC::AdsController::HintByReward();
  // Unscaled time keeps the checks going while game time is stopped. Between checks the last
  // answer stands, so it can be up to a second old.
  if (byReward && engine::Time::unscaledTime() >= nextRewardCheck_) {
    nextRewardCheck_ = engine::Time::unscaledTime() + kRewardCheckPeriod;
    rewardReady_ = AC::AdsController::RewardReady();
  }
  // Target() scans the whole list, so it comes after the cheap tests and runs only once the quiet
  // time is reached and no hint is showing.
  const bool due = playing && quiet_ >= kQuietSeconds && showLeft_ <= 0 && Target() && (!byReward || rewardReady_);
  SetShown(button, due);
}

void HintGiver::Press() {
  SetShown(button, false);
  if (!AC::AdsController::HintByReward()) {
    ShowHint();
    return;
  }
  // The network keeps the latest callback and may call it later: the reward
  // shows a hint only while this scene's giver lives.
  engine::WeakRef<HintGiver> self = this;
  AC::AdsController::ShowReward([self] {
    if (HintGiver* giver = self.Get()) giver->ShowHint();
  });
}

engine::GameObject* HintGiver::Target() const {
  engine::GameObject* me = player.Get();
  const int level = LevelManager::Instance() ? LevelManager::Instance()->currentLevelId : -1;
  engine::GameObject* best = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (const HintTarget& t : targets) {
    if (t.level != level || !t.key || !t.key->activeInHierarchy() || !t.place) continue;
    // Without a player every distance is 0, and since the comparison is strict, the first usable
    // target in the list wins.
    const float d = me ? glm::distance(me->transform()->position(), t.place->transform()->position()) : 0;
    if (d < nearest) nearest = d, best = t.place.Get();
  }
  return best;
}

void HintGiver::ShowHint() {
  // The target is looked up again because the key may have been taken between the offer and the
  // reward; with none left, nothing is shown.
  engine::GameObject* target = Target();
  if (!target) return;
  // Must come before the assignments below: it removes an earlier glow, but also clears shown_ and
  // showLeft_.
  Hide();
  shown_ = target;
  showLeft_ = kShowSeconds;
  quiet_ = 0;
  // The glow: a pulsing light just above the hiding place.
  auto* glow = engine::GameObject::Create("HintGlow");
  glow->transform()->setPosition(MiddleOf(target) + engine::Vec3(0, 0.6f, 0));
  auto* light = glow->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = engine::Color(1.0f, 0.95f, 0.7f);
  light->range = 2.5f;
  light->intensity = 2.0f;
  glow_ = glow;
  if (auto* m = mark.Get()) m->gameObject()->SetActive(true);
  PlaceMark();
}

void HintGiver::PlaceMark() {
  engine::RectTransform* m = mark.Get();
  engine::Camera* eyes = engine::Camera::main();
  engine::GameObject* target = shown_.Get();
  if (!m || !eyes || !target) return;
  // Over the hiding place when it is in front; otherwise at the screen's edge on its side.
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  engine::Vec3 p = eyes->WorldToScreenPoint(MiddleOf(target));
  engine::Vec2 at(p.x, p.y);
  const engine::Vec2 centre(w / 2, h / 2);
  if (p.z <= 0) at = centre - (at - centre);  // behind: the side it lies on, mirrored
  const float margin = 0.08f * std::min(w, h);
  if (p.z <= 0 || at.x < margin || at.x > w - margin || at.y < margin || at.y > h - margin) {
    engine::Vec2 way = at - centre;
    // A target exactly in line with the screen's centre gives no direction, so the mark goes to
    // the bottom edge.
    if (glm::length(way) < 1e-3f) way = engine::Vec2(0, -1);
    // The smaller factor reaches its edge first. On a 1000 by 500 screen the margin is 40, so a
    // way of (920, 210) gives 460/920 = 0.5 and 210/210 = 1; with 0.5 the mark lands at (960,
    // 355), on the right. The lower bound of 1e-3 avoids dividing by zero.
    const float sx = (w / 2 - margin) / std::max(std::fabs(way.x), 1e-3f);
    const float sy = (h / 2 - margin) / std::max(std::fabs(way.y), 1e-3f);
    at = centre + way * std::min(sx, sy);
  }
  // Screen pixels to the canvas's units (the mark's parent covers the screen from its bottom-left).
  const auto* canvas = m->transform()->root()->gameObject()->GetComponent<engine::Canvas>();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  // Both anchors sit in the bottom-left corner, so the position counts from there as screen pixels
  // do. At a scale of 2, pixel 960 becomes 480 units.
  m->anchorMin = m->anchorMax = engine::Vec2(0, 0);
  m->anchoredPosition = at / scale;
}

void HintGiver::Hide() {
  showLeft_ = 0;
  shown_ = nullptr;
  if (engine::GameObject* g = glow_.Get()) engine::Destroy(g);
  glow_ = nullptr;
  if (auto* m = mark.Get()) m->gameObject()->SetActive(false);
}

}  // namespace ravo_games
