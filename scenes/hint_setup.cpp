/*
 * Gives the play panel a HintGiver, fills its list of targets from the house data and the built
 * objects, and then creates the button and mark it controls. Targets pair a level with a key
 * object and the place to point at. BuildHouse must have run, since keys and furniture are looked
 * up by name in its result.
 */
#include "scenes/hint_setup.h"

#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/level/hint_giver.h"
#include "game/level/ui_manager.h"

namespace scenes {

namespace {

// The Key-tagged objects under `root`, in the order of its children.
void KeysUnder(engine::Transform* root, std::vector<engine::GameObject*>& out) {
  // Goes depth first: a tagged child is added before anything below it, and the search goes on
  // inside it. The root itself is not tested.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (child->gameObject()->CompareTag("Key")) out.push_back(child->gameObject());
    KeysUnder(child, out);
  }
}

}  // namespace

void AddHints(ravo_games::UIManager& ui, const house::HouseData& data, const BuiltHouse& built, engine::GameObject& player) {
  engine::GameObject* play = ui.MainPanel.Get();
  if (!play) return;
  auto* giver = play->AddComponent<ravo_games::HintGiver>();
  giver->player = &player;
  giver->playShown = play;
  // Which key hides where: the hiding place's keys in the order of the house's entries.
  std::map<std::string, std::vector<engine::GameObject*>> hidden;
  // Counts the entries already handled for each hiding place. The first entry of a place takes
  // index 0 of its list, the second index 1; with two keys found, a third entry gets n = 2 and is
  // skipped.
  std::map<std::string, std::size_t> taken;
  for (const house::KeySpot& k : data.keys) {
    ravo_games::HintTarget target;
    target.level = k.level;
    if (k.hideIn.empty()) {
      auto it = built.keys.find(k.name);
      if (it == built.keys.end()) continue;
      target.key = it->second;
      // A key in plain sight is its own place; a hidden one has its furniture as the place.
      target.place = it->second;
    } else {
      auto it = built.furniture.find(k.hideIn);
      if (it == built.furniture.end()) continue;
      if (!hidden.count(k.hideIn)) KeysUnder(it->second->transform(), hidden[k.hideIn]);
      const std::size_t n = taken[k.hideIn]++;
      if (n >= hidden[k.hideIn].size()) continue;
      target.key = hidden[k.hideIn][n];
      target.place = it->second;
    }
    giver->targets.push_back(target);
  }

  auto* button = engine::CreateButton(play->transform(), "HintButton", "Hint", engine::Vec2(0, 1), engine::Vec2(120, -230),
                                      engine::Vec2(190, 84));
  // The bare pointer holds because the giver sits on the play panel and the button is that panel's
  // child, so they go together.
  button->onClick.AddListener([giver] { giver->Press(); });
  button->gameObject()->SetActive(false);
  giver->button = button->gameObject();

  // The mark: a bright ring round a dark core, readable by its shape and brightness.
  auto* mark = engine::CreateImage(play->transform(), "HintMark", engine::Vec2(0, 0), engine::Vec2(0, 0), engine::Vec2(86, 86),
                                   engine::Color(1.0f, 0.95f, 0.75f, 0.95f));
  // Half of 86, so the square becomes a disc; the core's 23 is half of 46. The visible ring is (86
  // - 46) / 2 = 20 wide.
  mark->cornerRadius = 43;
  mark->raycastTarget = false;
  auto* core = engine::CreateImage(mark->transform(), "HintMarkCore", engine::Vec2(0.5f, 0.5f), engine::Vec2(0, 0),
                                   engine::Vec2(46, 46), engine::Color(0.08f, 0.07f, 0.05f, 0.95f));
  core->cornerRadius = 23;
  core->raycastTarget = false;
  mark->gameObject()->SetActive(false);
  giver->mark = mark->rectTransform();
}

}  // namespace scenes
