#pragma once
// Starts the push-notification service with the configuration's application
// identifier. Sits on the loader's OneSignale object, which the loader shows only
// after a successful download without Skip, so this runs at most once a run.

#include "engine/core/game_object.h"

namespace AC {

class OneSignal_Controller : public engine::Component {
 public:
  void Start() override;
};

}  // namespace AC
