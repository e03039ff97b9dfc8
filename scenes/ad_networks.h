#pragma once
// Tells the ads facade which component to attach for each advertising network.

#include "engine/core/run.h"

namespace scenes {

/// Registers the adapters of FAN, IS, APPODEAL, YANDEX, MAX and MAS with the
/// facade of `run`; ADMOB and KELDA have none. Call once per run, before the
/// configuration arrives.
void RegisterAdNetworkAdapters(engine::Run& run);

}  // namespace scenes
