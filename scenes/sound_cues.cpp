/*
 * Turns enemy sounds and door movement into timed marks over the play interface. AddSoundCues
 * builds the marks and hands over the doors; Start then hides the marks, records the doors'
 * rotations and subscribes to the enemy's voice. Enemy sounds arrive through Heard, while doors
 * are polled in Update; both lead to Cue, which places a mark and starts its countdown in left_,
 * and Update fades and hides it.
 */
#include "scenes/sound_cues.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/int_setting.h"
#include "game/level/preference_keys.h"
#include "game/level/ui_manager.h"

namespace scenes {

namespace {

constexpr float kEdge = 70;  // canvas units from the screen's edge to a mark's middle
constexpr float kTop = 340;  // and from its top, below the clock and the key panel

// Angle clockwise from ahead (0) to a point on the edge of a w x h screen,
// inside the band the play interface leaves free.
engine::Vec2 EdgePoint(float angle, float w, float h) {
  // The ray from the band's centre ends at whichever side it meets first, hence the smaller of sx
  // and sy; the 1e-3 floor prevents a division by zero. On 720 x 1280 the centre is (360, 505), so
  // angle 0 gives (360, 940) and 90 gives (650, 505).
  const float a = angle * engine::Deg2Rad;
  const engine::Vec2 way(std::sin(a), std::cos(a));  // right, up
  const engine::Vec2 centre(w / 2, (h - kTop + kEdge) / 2);
  const float sx = (w / 2 - kEdge) / std::max(std::fabs(way.x), 1e-3f);
  const float sy = ((h - kTop - kEdge) / 2) / std::max(std::fabs(way.y), 1e-3f);
  return centre + way * std::min(sx, sy);
}

}  // namespace

void SoundCues::Start() {
  on = Utils::ReadIntSetting(ravo_games::kSoundCues) != 0;
  if (auto* voice = engine::FindObjectOfType<ravo_games::EnemyVoice>()) voice->onCue.Add(this, &SoundCues::Heard);
  for (auto& m : marks)
    if (m) m->gameObject()->SetActive(false);
  // Both lists are indexed like doors, so a missing door still gets an entry. Starting at 1 second
  // of rest lets a door's first swing count at once.
  for (const auto& d : doors) {
    lastRotation_.push_back(d ? d->localRotation() : engine::Quat(1, 0, 0, 0));
    still_.push_back(1.0f);
  }
}

void SoundCues::Heard(ravo_games::EnemySound sound, engine::SoundPlacement placement) {
  if (sound == ravo_games::EnemySound::Step) Cue(CueKind::Steps, placement.angle);
  if (sound == ravo_games::EnemySound::Sting) Cue(CueKind::Sting, placement.angle);
}

engine::Vec2 SoundCues::at(CueKind kind) const {
  const auto& m = marks[static_cast<std::size_t>(kind)];
  return m ? m->rectTransform()->anchoredPosition : engine::Vec2(0, 0);
}

// A repeated cue moves the kind's one mark and restarts its countdown.
void SoundCues::Cue(CueKind kind, float angle) {
  if (!on) return;
  engine::Image* mark = marks[static_cast<std::size_t>(kind)].Get();
  if (!mark) return;
  const auto* canvas = mark->transform()->root()->gameObject()->GetComponent<engine::Canvas>();
  const engine::Vec2 size = canvas ? canvas->referenceResolution : engine::Vec2(720, 1280);
  engine::RectTransform* r = mark->rectTransform();
  // With both anchors at the bottom-left corner, anchoredPosition uses the same origin as
  // EdgePoint.
  r->anchorMin = r->anchorMax = engine::Vec2(0, 0);
  r->anchoredPosition = EdgePoint(angle, size.x, size.y);
  mark->gameObject()->SetActive(true);
  left_[static_cast<int>(kind)] = kShowSeconds;
}

void SoundCues::Update() {
  if (!on) return;
  const float dt = engine::Time::deltaTime();
  // A door starting to swing within hearing, on the side it lies.
  engine::Camera* eyes = engine::Camera::main();
  for (std::size_t i = 0; i < doors.size(); ++i) {
    engine::Transform* leaf = doors[i].Get();
    if (!leaf) continue;
    const engine::Quat r = leaf->localRotation();
    // The absolute value is needed because q and -q are the same rotation. The threshold is a turn
    // of about 0.16 degrees since the previous frame.
    const bool moved = 1.0f - std::abs(glm::dot(r, lastRotation_[i])) > 1e-6f;
    lastRotation_[i] = r;
    if (!moved) {
      still_[i] += dt;
      continue;
    }
    // Movement counts as a start only after more than a quarter second of rest, so a continuous
    // swing cues once. Rest is cleared before the distance check, so coming within range of a door
    // in mid-swing shows nothing.
    const bool starting = still_[i] > 0.25f;
    still_[i] = 0;
    if (!starting || !eyes) continue;
    const engine::Vec3 ear = eyes->transform()->position(), at = leaf->position();
    if (glm::distance(ear, at) > kDoorHearing) continue;
    const engine::Vec3 f = eyes->transform()->forward(), rt = eyes->transform()->right();
    const engine::Vec3 to = at - ear;
    // A door 3 m to the right and 3 m ahead gives 45 degrees; one on the left gives a negative
    // angle.
    Cue(CueKind::Door, std::atan2(glm::dot(to, rt), glm::dot(to, f)) * engine::Rad2Deg);
  }
  for (std::size_t k = 0; k < marks.size(); ++k) {
    engine::Image* mark = marks[k].Get();
    if (!mark || left_[k] <= 0) continue;
    left_[k] -= dt;
    // With 0.6 of the 1.2 seconds left, alpha is 0.5.
    mark->color.a = std::clamp(left_[k] / kShowSeconds, 0.0f, 1.0f);
    if (left_[k] <= 0) {
      left_[k] = 0;
      mark->gameObject()->SetActive(false);
    }
  }
}

void AddSoundCues(ravo_games::UIManager& ui, const std::vector<engine::GameObject*>& doorLeaves) {
  engine::GameObject* play = ui.MainPanel.Get();
  if (!play) return;
  auto* cues = play->AddComponent<SoundCues>();
  // Steps: a small bright dot; a door: a bright square; the sting: a large ring.
  struct Look {
    const char* name;
    const char* word;
    float size;
    float corner;
  };
  // The rows must keep the order of CueKind, whose values index marks.
  const Look looks[] = {{"CueSteps", "steps", 44, 22}, {"CueDoor", "door", 50, 4}, {"CueSting", "it hunts!", 96, 48}};
  for (const Look& l : looks) {
    auto* mark = engine::CreateImage(play->transform(), l.name, engine::Vec2(0, 0), engine::Vec2(0, 0),
                                     engine::Vec2(l.size, l.size), engine::Color(1, 1, 1, 1));
    mark->cornerRadius = l.corner;
    mark->raycastTarget = false;
    auto* word = engine::CreateText(mark->transform(), std::string(l.name) + "Word", l.word, engine::Vec2(0.5f, 0.5f),
                                    engine::Vec2(0, -l.size / 2 - 18), engine::Vec2(160, 34));
    word->fontSize = 26;
    word->raycastTarget = false;
    cues->marks.push_back(mark);
  }
  for (engine::GameObject* leaf : doorLeaves)
    if (leaf) cues->doors.push_back(leaf->transform());
}

}  // namespace scenes
