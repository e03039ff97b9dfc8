#pragma once
// The run's requests in flight, polled once a frame: file addresses are read
// from the disk, http and https go through libcurl's multi handle (libcurl is
// opened with the first of them).

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/http_request.h"

namespace engine {

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// The client of `run`, polled in its Input phase from the first use on.
  static HttpClient& Of(Run& run);

  std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpSettings& settings);
  /// Advances every transfer without blocking and finishes the completed ones.
  void Poll();
  /// Blocks, polling, until `request` is done or `maxSeconds` of wall time have
  /// passed; true when it is done. For hosts that must not run ahead of a
  /// download (the headless game): the frame stands still meanwhile.
  bool Wait(const HttpRequest& request, double maxSeconds);
  std::size_t InFlight() const { return active_.size() + refused_.size() + files_.size(); }

  /// How a request is served.
  enum class Route { Refused, File, Network };
  /// Sorts `request` by its address and, for the network, prepares its easy
  /// handle (none when libcurl cannot be had: the request then fails).
  static Route Prepare(HttpRequest& request, const HttpSettings& settings);

 private:
  void* multi_ = nullptr;  // CURLM*, made with the first network request
  std::vector<std::shared_ptr<HttpRequest>> active_;
  std::vector<std::shared_ptr<HttpRequest>> refused_;  // failed before sending; reported at the next poll
  std::vector<std::shared_ptr<HttpRequest>> files_;    // file addresses, read at the next poll
  bool attached_ = false;
};

}  // namespace engine
