#pragma once
// A scene with the advertising loader, built by the scenes' own loader set-up
// (the loader and the disabled facade on one object, the inactive push object
// below it), with a skip panel and an opening to hide. Steps frames until the
// download is over.

#include <string>

#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_controller.h"
#include "ads/push/appodeal_controller.h"
#include "ads/push/one_signal_controller.h"
#include "ads/remote_config/remote_controller.h"
#include "sdk/push/one_signal.h"
#include "scenes/ads_setup.h"
#include "tests/support/test_run.h"

namespace keyhouse_test {

struct LoaderScene {
  engine::GameObject* root = nullptr;
  AC::Remote_Controller* loader = nullptr;
  AC::AdsController* facade = nullptr;
  engine::GameObject* push = nullptr;
  engine::GameObject* skip = nullptr;
  engine::GameObject* timeline = nullptr;
};

class LoaderFixture {
 public:
  explicit LoaderFixture(std::string url) : url_(std::move(url)) {
    AC::RegisterAdapter<AC::Appodeal_Controller>(t.run(), AC::NetworkTypes::APPODEAL);
    t.run().RegisterScene(1, "Game", [this] { scene = Build(); });
  }

  /// Loads the game scene (again) and waits until its loader's work is over.
  void LoadAndWait(double seconds = 10) {
    t.run().LoadSceneNow(1);
    t.Step();  // the loader's Start sends the request
    t.StepUntilDownloaded(seconds);
    t.Step(3);  // objects shown by the loader start
  }

  bool PushInitialized() { return sdk::OneSignal::Of(t.run()).Initialized(); }

  TestRun t;
  LoaderScene scene;

 private:
  LoaderScene Build() {
    LoaderScene s;
    s.skip = engine::GameObject::Create("SkipPanel");
    s.skip->SetActive(false);
    s.timeline = engine::GameObject::Create("Timeline");
    t.run().State<AC::RemoteConfigSettings>().jsonUrl = url_;
    s.root = scenes::BuildAdsLoader(s.skip, s.timeline);
    s.loader = s.root->GetComponent<AC::Remote_Controller>();
    s.facade = s.root->GetComponent<AC::AdsController>();
    s.push = s.loader->OneSignale.Get();
    return s;
  }

  std::string url_;
};

}  // namespace keyhouse_test
