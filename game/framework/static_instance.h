#pragma once
// Registering singleton bases: a component enters a class-wide slot when it is
// created (Awake), guards against duplicates, and can survive scene loads.

#include "engine/core/run.h"

namespace Utils {

/// Registers the component at creation; clears the slot when the application quits.
template <class T>
class StaticInstance : public engine::Component {
 public:
  /// The registered component, or null (also once it has been destroyed).
  static T* Instance() { return Slot().Get(); }

 protected:
  static void SetInstance(T* value) { Slot() = value; }
  /// The slot as it is, destroyed or not (Utils::Singlton checks liveness).
  static engine::WeakRef<T>& Slot() { return engine::Run::Current().State<Registry>().instance; }

  void Awake() override { SetInstance(static_cast<T*>(this)); }
  void OnApplicationQuit() override {
    SetInstance(nullptr);
    engine::Destroy(gameObject());
  }

 private:
  struct Registry {
    engine::WeakRef<T> instance;
  };
};

/// Keeps the first live component; a later one destroys its own object.
template <class T>
class Singlton : public StaticInstance<T> {
 protected:
  void Awake() override {
    if (StaticInstance<T>::Slot()) {
      engine::Destroy(this->gameObject());
      return;
    }
    StaticInstance<T>::Awake();
  }
};

/// A singleton whose object survives every scene load.
template <class T>
class PersistenteSinglton : public Singlton<T> {
 protected:
  void Awake() override {
    Singlton<T>::Awake();
    engine::DontDestroyOnLoad(this->gameObject());
  }
};

}  // namespace Utils
