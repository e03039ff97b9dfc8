#pragma once
// The menu scene (build index 0, "Menu"), the first screen of a run: the title,
// play (the character selection, which enters the game scene), settings and
// the privacy policy. A long press on the title opens the ads test scene. The
// menu holds no advertising loader: the game scene's makes the run's download.

namespace scenes {
void BuildMenuScene();
}
