#pragma once
// The character selection of the menu: one button per character picture, built
// under buttonHolder at start; a click stores the character's index
// ("characterIndex") and enters the game scene after an interstitial.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

class CharacterSelectUI : public engine::Component {
 public:
  /// Editor setting: the buttons are built as its children; its parent is the selection panel.
  engine::WeakRef<engine::Transform> buttonHolder;
  /// Editor setting: one picture per character, in character order.
  std::vector<std::shared_ptr<engine::Sprite>> characterSprites;

  void Start() override;
  /// Shows the selection panel (for the menu's play button).
  void PlayButton();

 private:
  /// Shared by every character button: the selected button's place among its
  /// siblings is the character's index.
  void OnCharacterClicked();
};
