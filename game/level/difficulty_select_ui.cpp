/*
 * Keeps the difficulty buttons in step with the stored choice: a tap writes the value, copies it
 * to chosen_ and repaints, while opening the panel rereads the store first. A button's index in
 * the list serves as its difficulty's number.
 */
#include "game/level/difficulty_select_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

void DifficultySelectUI::Start() {
  // The listener captures its index by value, so the second button still means 1, Normal, after
  // the loop has ended.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (engine::Button* b = buttons[i].Get())
      b->onClick.AddListener([this, i] { Choose(static_cast<ravo_games::Difficulty>(i)); });
}

void DifficultySelectUI::OnEnable() {
  chosen_ = ravo_games::ReadDifficulty();
  Show();
}

void DifficultySelectUI::Choose(ravo_games::Difficulty difficulty) {
  ravo_games::WriteDifficulty(difficulty);
  chosen_ = difficulty;
  Show();
}

void DifficultySelectUI::Show() {
  const auto chosen = static_cast<std::size_t>(chosen_);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (engine::Button* b = buttons[i].Get())
      if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->color = i == chosen ? chosenColor : otherColor;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (engine::GameObject* m = marks[i].Get()) m->SetActive(i == chosen);
}
