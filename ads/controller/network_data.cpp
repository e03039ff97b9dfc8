/*
 * Holds one network's settings and writes them to the log with the key masked. ToString does the
 * logging itself and returns just the type name, so its result carries no settings.
 */
#include "ads/controller/network_data.h"

#include "engine/core/log.h"

namespace AC {

Network_Data::Network_Data(bool isOn, std::string id, std::string bnrId, std::string interId, std::string rewardId,
                           std::string nativeId)
    : IsOn(isOn),
      id_(std::move(id)),
      bnrId_(std::move(bnrId)),
      interId_(std::move(interId)),
      rewardId_(std::move(rewardId)),
      nativeId_(std::move(nativeId)) {}

std::string MaskSecret(const std::string& key) {
  // A key this short is masked whole: showing four characters would reveal all of it, and with
  // fewer than four the unsigned subtraction below would wrap around.
  if (key.size() <= 4) return std::string(key.size(), '*');
  // A key of 10 characters becomes six stars and its last four characters.
  return std::string(key.size() - 4, '*') + key.substr(key.size() - 4);
}

std::string Network_Data::ToString() const {
  engine::Log::Info(std::string("IsActive : ") + (IsOn ? "True" : "False"));
  // Application and SDK keys end up in shared logs and bug reports; the unit
  // identifiers are public anyway.
  engine::Log::Info("ID : " + MaskSecret(id_));
  engine::Log::Info("BNR_ID : " + bnrId_);
  engine::Log::Info("INTER_ID : " + interId_);
  engine::Log::Info("REWARD_ID : " + rewardId_);
  engine::Log::Info("NATIVE_ID : " + nativeId_);
  return "AC.Network_Data";
}

}  // namespace AC
