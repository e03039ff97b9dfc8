#pragma once
// A consent screen's placeholder: it does nothing yet.

#include "engine/core/component.h"

class GdprManager : public engine::Component {
 public:
  void Awake() override {}
  void Update() override {}
};
