#pragma once
// The ads test scene ("AC_TestScene"), a tester's tool: a dropdown per ad
// format chooses its network, four buttons request a banner, an interstitial,
// a rewarded video and reload the scene, and one goes back to the menu. It has
// its own advertising loader, so it works when a run starts in it.

namespace scenes {
void BuildAdsTestScene();
}
