#pragma once
// Plays the cutscene of a level on the cutscene director of its own object.
// Element i of CutScenes is the cutscene of level i. The hand-over to play at
// the end of a cutscene (StopCutScene) and the note that the opening was seen
// (EndFirstCutScene) are reached from markers of the cutscenes.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/playable_director.h"
#include "engine/anim/timeline_asset.h"
#include "engine/core/game_object.h"

namespace ravo_games {

class TimeLineManager : public engine::Component {
 public:
  /// The director on this object; set when the component is created.
  engine::WeakRef<engine::PlayableDirector> director;
  /// Cutscene of each level by index (editor setting); may end before the last level.
  std::vector<std::shared_ptr<engine::TimelineAsset>> CutScenes;

  void Awake() override;

  /// Plays CutScenes[CutSceneID] from its start; an index without a cutscene does nothing.
  void PlayCutScene(std::int32_t CutSceneID);
  /// Notes that the opening cutscene was seen ("IsFirstTime" = 1), which shortens the next opening.
  void EndFirstCutScene();
  /// Stops the director.
  void Stop();
  /// Hands over to play: tutorial hidden, interface shown, one more countdown, controls, director stopped.
  /// The argument is not used.
  void StopCutScene(std::int32_t CutSceneID);
};

}  // namespace ravo_games
