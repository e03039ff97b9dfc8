#pragma once
// HTTP GET of one document, for the configuration download.
//
// http and https requests run inside libcurl's multi interface, file addresses
// are read from the disk; the run polls both once a frame on the main thread in
// the Input phase, and there are no threads of ours. A
// routine waits for a request with
//
//   auto request = engine::HttpRequest::Get(url);
//   auto done = [request] { return request->isDone(); };
//   co_await engine::WaitUntil{done};
//
// (The lambda is named: it owns a shared_ptr, see WaitUntil.)
//
// Only http, https and file addresses are fetched (redirects only to http and
// https). Completion, success or failure, is always seen in a later frame, never
// inside Get.

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Run;

/// Limits of every request of a run; change them before sending.
struct HttpSettings {
  /// Seconds allowed to connect.
  double connectTimeout = 10.0;
  /// Seconds allowed for the whole request, connect included.
  double totalTimeout = 30.0;
  /// [Limit: bytes] a body larger than this fails the request.
  std::size_t maxBodyBytes = 1024 * 1024;
};

class HttpRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  /// Sends a GET for `url` with the current run's settings.
  static std::shared_ptr<HttpRequest> Get(const std::string& url);
  static std::shared_ptr<HttpRequest> Get(Run& run, const std::string& url);

  /// Fetches `url` at once, blocking until done (command-line tools only).
  static std::shared_ptr<HttpRequest> FetchNow(const std::string& url, const HttpSettings& settings);

  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  const std::string& url() const { return url_; }
  bool isDone() const { return result_ != Result::InProgress; }
  Result result() const { return result_; }
  /// HTTP status of the answer; 0 for file addresses and connection failures.
  long responseCode() const { return responseCode_; }
  /// The body (complete on success).
  const std::string& text() const { return body_; }
  /// What went wrong, empty on success, e.g. "Couldn't connect to server",
  /// "Timeout was reached", "HTTP/1.1 404 Not Found".
  const std::string& error() const { return error_; }

 private:
  friend class HttpClient;
  HttpRequest() = default;
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  void Finish(int curlCode);
  /// Reads a file address from the disk and finishes.
  void ReadFile();

  std::string url_;
  void* easy_ = nullptr;  // CURL*
  std::size_t maxBodyBytes_ = 0;
  bool overCap_ = false;
  std::string statusLine_;
  std::string body_;
  std::string error_;
  long responseCode_ = 0;
  Result result_ = Result::InProgress;
};

/// The run's HTTP settings (defaults until changed).
HttpSettings& HttpSettingsOf(Run& run);

}  // namespace engine
