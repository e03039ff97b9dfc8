#pragma once
// The run's libcurl multi handle: requests in flight, polled once a frame.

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
  std::size_t InFlight() const { return active_.size() + refused_.size(); }

  /// Prepares the easy handle of `request`; false (with the request failed) for a
  /// refused address.
  static bool Prepare(HttpRequest& request, const HttpSettings& settings);

 private:
  void* multi_ = nullptr;  // CURLM*
  std::vector<std::shared_ptr<HttpRequest>> active_;
  std::vector<std::shared_ptr<HttpRequest>> refused_;  // failed before sending; reported at the next poll
  bool attached_ = false;
};

}  // namespace engine
