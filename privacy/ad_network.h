#pragma once
// Base for a privacy screen's advertising-network entry; only derived
// components can exist.

#include "engine/core/component.h"

class AdNetwork : public engine::Component {
 protected:
  AdNetwork() = default;
};
