#pragma once
// The difficulty choice beside the characters: three buttons (Practice,
// Normal, Hard), the stored one shown as chosen (Normal until the player picks
// another). A tap stores the choice at once; the character buttons that start
// the game do not touch it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "game/level/difficulty.h"

class DifficultySelectUI : public engine::Component {
 public:
  /// Editor setting: one button per difficulty, in the order of `Difficulty`.
  std::vector<engine::WeakRef<engine::Button>> buttons;
  /// Editor setting: under each button, shown only on the chosen one, so the
  /// choice reads by shape and brightness as well as by colour.
  std::vector<engine::WeakRef<engine::GameObject>> marks;
  engine::Color chosenColor{0.90f, 0.56f, 0.18f, 1.0f};  ///< the chosen button's face
  engine::Color otherColor{0.24f, 0.30f, 0.42f, 1.0f};   ///< the others'

  void Start() override;
  /// Shows the stored choice each time the panel opens.
  void OnEnable() override;
  /// Stores `difficulty` and shows it chosen.
  void Choose(ravo_games::Difficulty difficulty);
  ravo_games::Difficulty chosen() const { return chosen_; }

 private:
  void Show();
  ravo_games::Difficulty chosen_ = ravo_games::Difficulty::Normal;
};
