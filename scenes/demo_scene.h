#pragma once
// A small scene that shows the engine at work until the game's scenes exist.

namespace scenes {
void BuildDemoScene();
}
