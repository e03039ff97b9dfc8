#pragma once
// Lookup-on-demand singleton base of the game's managers.
//
// Every read of Instance searches the loaded scenes for an active T (O(1)
// through the engine's index of enabled components), so after a scene load the
// new scene's manager is found. When there is none, a bare T is made on a new
// object named after the type ("ravo_games.GameEventManager").

#include "engine/core/run.h"
#include "engine/core/type_name.h"

namespace ravo_games {

template <class T>
class Singlton : public engine::Component {
 public:
  /// A live, active T; never null.
  static T* Instance() {
    auto& slot = engine::Run::Current().State<Cache>()._instance;
    slot = engine::FindObjectOfType<T>();
    if (!slot) {
      engine::GameObject* object = engine::GameObject::Create(engine::QualifiedTypeName<T>());
      slot = object->AddComponent<T>();
    }
    return slot.Get();
  }

 private:
  // The class-wide cache, overwritten by every read; kept per run.
  struct Cache {
    engine::WeakRef<T> _instance;
  };
};

}  // namespace ravo_games
