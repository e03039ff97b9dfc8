#pragma once
// The Audience Network banner: every Load replaces the view by a new one that
// places itself at the requested edge once it has loaded.

#include <memory>
#include <string>

#include "ads/controller/ad_types.h"
#include "engine/core/component.h"
#include "sdk/networks/audience_network_sdk.h"

namespace AC {

class Fan_Bannner : public engine::Component {
 public:
  /// Disposes of the current view and requests a new one for unit `id`.
  void Load(const std::string& id, BannerPos bannerPos);
  void Dispose();
  void OnDestroy() override;

 private:
  std::shared_ptr<sdk::audience_network::AdView> adView;
};

}  // namespace AC
