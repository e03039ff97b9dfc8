#pragma once
// The push-notification SDK stand-in. The game only initialises its default
// instance with the application identifier; nothing is delivered. The
// identifier is kept for tests and never logged.

#include <string>

namespace engine {
class Run;
}

namespace sdk {

class OneSignal {
 public:
  /// The default instance of the current run.
  static OneSignal& Default();
  static OneSignal& Of(engine::Run& run);

  /// Starts the service with `appId` (passed on unchanged, empty included).
  void Initialize(const std::string& appId);

  /// How many times Initialize was called in this run.
  int InitializeCount() const { return initializeCount_; }
  bool Initialized() const { return initializeCount_ > 0; }
  /// The identifier of the last Initialize.
  const std::string& AppId() const { return appId_; }

 private:
  int initializeCount_ = 0;
  std::string appId_;
};

}  // namespace sdk
