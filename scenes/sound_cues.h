#pragma once
// Sound cues (setting "soundCues", off by default): what is heard is also
// shown, for players who cannot hear. A mark at the screen's edge, on the side
// the sound comes from, for the enemy's steps, a door heard starting to swing,
// and the sting when the enemy leaves its post; each kind its own shape and
// word, so it reads without colour. A mark fades out after kShowSeconds.

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_life.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/enemy/enemy_voice.h"

namespace ravo_games {
class UIManager;
}

namespace scenes {

enum class CueKind { Steps = 0, Door = 1, Sting = 2 };

class SoundCues : public engine::Component {
 public:
  /// [Unit: seconds of game time] a mark stays before it has faded out.
  static constexpr float kShowSeconds = 1.2f;
  /// [Unit: metres] doors farther off than this are not heard.
  static constexpr float kDoorHearing = 14;

  bool on = false;  ///< the "soundCues" setting, read at start
  /// One mark per kind, in the order of CueKind, each an image with a word under it.
  std::vector<engine::WeakRef<engine::Image>> marks;
  /// The door leaves of the house, watched for a swing starting.
  std::vector<engine::WeakRef<engine::Transform>> doors;

  void Start() override;
  void Update() override;

  /// Shows the mark of `kind` at the screen's edge, `angle` degrees clockwise from ahead.
  void Cue(CueKind kind, float angle);
  /// Seconds the mark of `kind` still shows (0: hidden).
  float left(CueKind kind) const { return left_[static_cast<int>(kind)]; }
  /// The mark's place on the screen's edge, in canvas units from the bottom-left.
  engine::Vec2 at(CueKind kind) const;

 private:
  void Heard(ravo_games::EnemySound sound, engine::SoundPlacement placement);
  float left_[3] = {0, 0, 0};
  std::vector<engine::Quat> lastRotation_;
  std::vector<float> still_;
};

/// Builds the marks over the play interface and the SoundCues that shows them.
void AddSoundCues(ravo_games::UIManager& ui, const std::vector<engine::GameObject*>& doorLeaves);

}  // namespace scenes
