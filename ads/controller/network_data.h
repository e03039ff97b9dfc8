#pragma once
// The settings of one advertising network, built in one step from the
// configuration document and not changed afterwards (apart from IsOn).

#include <string>

namespace AC {

class Network_Data {
 public:
  Network_Data() = default;
  Network_Data(bool isOn, std::string id, std::string bnrId, std::string interId, std::string rewardId,
               std::string nativeId);

  /// The network is switched on. Anyone may change it.
  bool IsOn = false;
  /// The network's application or SDK key, where it has one (a secret: never log it).
  const std::string& ID() const { return id_; }
  const std::string& BNR_ID() const { return bnrId_; }
  const std::string& INTER_ID() const { return interId_; }
  const std::string& REWARD_ID() const { return rewardId_; }
  const std::string& NATIVE_ID() const { return nativeId_; }

  /// Writes six lines ("IsActive : True", "ID : ", ...) and returns the type's
  /// name. The key is masked down to its last four characters.
  std::string ToString() const;

  bool operator==(const Network_Data&) const = default;

 private:
  std::string id_, bnrId_, interId_, rewardId_, nativeId_;
};

/// `key` with all but its last four characters replaced by '*'.
std::string MaskSecret(const std::string& key);

}  // namespace AC
