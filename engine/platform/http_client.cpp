/*
 * Fetches documents by GET. A request is sorted by its URL scheme into refused, file or network;
 * the client queues it accordingly, and Poll later settles it through HttpRequest::Finish, the one
 * place that sets a result. FetchNow uses the same sorting but settles the request before it
 * returns, without a client. libcurl's callbacks write into the request through a raw pointer, so
 * the client's lists hold a shared_ptr to it until it is finished.
 */
#include "engine/platform/http_client.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/core/run.h"
#include "engine/platform/curl_library.h"
#include "engine/platform/file_url.h"

namespace engine {

namespace {

// Failures found before libcurl is involved, worded as libcurl words them.
constexpr const char* kUnsupported = "Unsupported protocol";
constexpr const char* kUnreadableFile = "Couldn't read a file:// file";

// The scheme before "://", lower-cased; empty when there is none.
std::string SchemeOf(const std::string& url) {
  auto end = url.find("://");
  if (end == std::string::npos) return {};
  std::string scheme = url.substr(0, end);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// libcurl reads 0 as "no limit of yours", so a tiny positive time is raised to 1 ms: 0.0004 s
// gives 1, 1.5 s gives 1500, and zero or less gives 0.
long Millis(double seconds) { return seconds <= 0 ? 0L : std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

// HttpRequest -------------------------------------------------------------------

HttpRequest::~HttpRequest() {
  // Finish clears easy_ when it frees the handle, so only a request that was never finished still
  // has one here.
  if (easy_) Curl()->curl_easy_cleanup(static_cast<CURL*>(easy_));
}

// Receives the body in pieces. The size is tested before appending, so body_ never grows past the
// cap: with a cap of 10 and 8 bytes stored, a piece of 2 fits and a piece of 3 aborts. overCap_
// lets Finish tell this abort from other write errors.
std::size_t HttpRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  const std::size_t n = size * count;
  if (r->body_.size() + n > r->maxBodyBytes_) {
    r->overCap_ = true;
    return 0;  // makes curl abort the transfer
  }
  r->body_.append(data, n);
  return n;
}

// Called for each header line, which is not NUL-terminated, hence the explicit length. Lines other
// than the status line are ignored, but n must still be returned or libcurl aborts the transfer.
std::size_t HttpRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* r = static_cast<HttpRequest*>(self);
  const std::size_t n = size * count;
  std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line after a redirect or a 100 Continue: only the last counts.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
    r->statusLine_ = line;
  }
  return n;
}

// Settles the request from a CURLcode, either libcurl's own or one picked by the caller for a
// failure or file read that involved no transfer. The order of the tests matters: an oversized
// body ends in a write error and would otherwise be reported as a failed connection.
void HttpRequest::Finish(int code) {
  auto* easy = static_cast<CURL*>(easy_);
  // An easy handle exists only once libcurl is open.
  const CurlLibrary* curl = easy ? Curl() : nullptr;
  // Must come before the cleanup below, which destroys the handle that holds the response code.
  if (curl) curl->curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  const bool http = SchemeOf(url_) != "file";
  if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
    result_ = Result::DataProcessingError;
    error_ = "Body larger than " + std::to_string(maxBodyBytes_) + " bytes";
    body_.clear();
  } else if (code != CURLE_OK) {
    // Without a handle, a reason that Prepare left in error_ is kept; "Failed" only fills an empty
    // one.
    result_ = Result::ConnectionError;
    if (code == CURLE_UNSUPPORTED_PROTOCOL) error_ = kUnsupported;
    else if (code == CURLE_FILE_COULDNT_READ_FILE) error_ = kUnreadableFile;
    else if (curl) error_ = curl->curl_easy_strerror(static_cast<CURLcode>(code));
    else if (error_.empty()) error_ = "Failed";
    body_.clear();
  } else if (http && responseCode_ >= 400) {
    // The body is kept here, unlike in the two failures above, so the server's error page can
    // still be read.
    result_ = Result::ProtocolError;
    error_ = statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_;
  } else {
    result_ = Result::Success;
    error_.clear();
  }
  if (curl) {
    // The handle must already be out of the multi handle; Poll removes it before calling Finish.
    // Clearing easy_ keeps the destructor from freeing it again.
    curl->curl_easy_cleanup(easy);
    easy_ = nullptr;
  }
}

void HttpRequest::ReadFile() {
  const auto path = FileUrlPath(url_);
  FileRead read = path ? ReadWholeFile(*path, maxBodyBytes_) : FileRead{};
  if (read.outcome == FileRead::Outcome::TooLarge) overCap_ = true;
  body_ = std::move(read.body);
  // A file over the cap is passed on as CURLE_OK, because Finish looks at overCap_ before the
  // code.
  Finish(read.outcome == FileRead::Outcome::Missing ? CURLE_FILE_COULDNT_READ_FILE : CURLE_OK);
}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url) { return Get(Run::Current(), url); }

std::shared_ptr<HttpRequest> HttpRequest::Get(Run& run, const std::string& url) {
  return HttpClient::Of(run).Get(url, HttpSettingsOf(run));
}

// The constructor is private, so make_shared cannot be used here or in HttpClient::Get.
std::shared_ptr<HttpRequest> HttpRequest::FetchNow(const std::string& url, const HttpSettings& settings) {
  std::shared_ptr<HttpRequest> request(new HttpRequest());
  request->url_ = url;
  switch (HttpClient::Prepare(*request, settings)) {
    case HttpClient::Route::Refused: request->Finish(CURLE_UNSUPPORTED_PROTOCOL); break;
    case HttpClient::Route::File: request->ReadFile(); break;
    case HttpClient::Route::Network: {
      const CurlLibrary* curl = Curl();
      if (!curl || !request->easy_) {
        request->Finish(CURLE_FAILED_INIT);
        break;
      }
      request->Finish(curl->curl_easy_perform(static_cast<CURL*>(request->easy_)));
      break;
    }
  }
  return request;
}

HttpSettings& HttpSettingsOf(Run& run) { return run.State<HttpSettings>(); }

// HttpClient --------------------------------------------------------------------

HttpClient::HttpClient() = default;

// Transfers are detached first, then the requests are dropped, then the multi handle goes. A
// request still held elsewhere keeps its easy handle and frees it in its own destructor.
HttpClient::~HttpClient() {
  if (!multi_) return;
  const CurlLibrary* curl = Curl();
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& r : active_)
    if (r->easy_) curl->curl_multi_remove_handle(multi, static_cast<CURL*>(r->easy_));
  active_.clear();
  curl->curl_multi_cleanup(multi);
}

HttpClient& HttpClient::Of(Run& run) {
  auto& client = run.State<HttpClient>();
  // Hooks Poll in once per client, however often Of is called.
  if (!client.attached_) {
    client.attached_ = true;
    run.AddPhaseHook(hook_order::kHttpPoll, [&client] { client.Poll(); });
  }
  return client;
}

// Network is also returned when no handle could be made, so callers must test easy_ before using
// it; error_ then holds the reason.
HttpClient::Route HttpClient::Prepare(HttpRequest& request, const HttpSettings& settings) {
  request.maxBodyBytes_ = settings.maxBodyBytes;
  const std::string scheme = SchemeOf(request.url_);
  // Only what the game needs: a server, or a document shipped beside the game.
  if (scheme == "file") return Route::File;
  if (scheme != "http" && scheme != "https") return Route::Refused;
  std::string missing;
  const CurlLibrary* curl = Curl(&missing);
  if (!curl) {
    // Reported as a failed connection: the game goes on as without a network.
    request.error_ = "HTTP is not available (" + missing + ")";
    return Route::Network;
  }
  CURL* easy = curl->curl_easy_init();
  if (!easy) {
    request.error_ = "Failed initialization";
    return Route::Network;
  }
  request.easy_ = easy;
  // This function is variadic: numbers must be passed as exactly the type the option expects (1L,
  // curl_off_t), since nothing converts them.
  auto set = curl->curl_easy_setopt;
  set(easy, CURLOPT_URL, request.url_.c_str());
  set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A server must not be able to send us to a local file.
  set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(easy, CURLOPT_FOLLOWLOCATION, 1L);
  set(easy, CURLOPT_MAXREDIRS, 5L);
  set(easy, CURLOPT_NOSIGNAL, 1L);
  // One document now and then: do not hold a connection open for the whole run.
  set(easy, CURLOPT_FORBID_REUSE, 1L);
  set(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(settings.connectTimeout));
  set(easy, CURLOPT_TIMEOUT_MS, Millis(settings.totalTimeout));
  set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
  set(easy, CURLOPT_USERAGENT, "Keyhouse/0.1");
  // Offer every encoding libcurl can undo (gzip, deflate, ...): the body arrives
  // decoded, and the size cap counts decoded bytes. One it cannot undo fails
  // the request with a line of its own.
  set(easy, CURLOPT_ACCEPT_ENCODING, "");
  set(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
  set(easy, CURLOPT_WRITEDATA, &request);
  set(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
  set(easy, CURLOPT_HEADERDATA, &request);
  return Route::Network;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpSettings& settings) {
  std::shared_ptr<HttpRequest> request(new HttpRequest());
  request->url_ = url;
  const Route route = Prepare(*request, settings);
  if (route == Route::File) {
    files_.push_back(request);
    return request;
  }
  // Both kinds of early failure wait in refused_, so the caller sees them at a later poll and not
  // inside Get.
  if (route == Route::Refused || !request->easy_) {
    refused_.push_back(request);
    return request;
  }
  const CurlLibrary* curl = Curl();
  if (!multi_) multi_ = curl->curl_multi_init();
  if (!multi_ || curl->curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_)) != CURLM_OK) {
    refused_.push_back(request);
    return request;
  }
  active_.push_back(request);
  return request;
}

// Polls at least once, even with maxSeconds 0. The time is checked between waits, so the limit can
// be overrun by one short wait.
bool HttpClient::Wait(const HttpRequest& request, double maxSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  for (;;) {
    Poll();
    if (request.isDone()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    // With transfers running, libcurl wakes early on network activity and after 10 ms at the
    // latest; otherwise a short sleep avoids spinning.
    if (multi_ && !active_.empty()) {
      Curl()->curl_multi_wait(static_cast<CURLM*>(multi_), nullptr, 0, 10, nullptr);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

void HttpClient::Poll() {
  // A handle or an error text means that the setup failed; with neither, the scheme was refused.
  for (auto& r : refused_) r->Finish(r->easy_ || !r->error_.empty() ? CURLE_FAILED_INIT : CURLE_UNSUPPORTED_PROTOCOL);
  refused_.clear();
  // Read in the frame after Get, as a download would complete.
  for (auto& r : files_) r->ReadFile();
  files_.clear();
  if (active_.empty()) return;
  const CurlLibrary* curl = Curl();
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl->curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl->curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Both values are copied out now because the message is no longer valid once its handle is
    // removed.
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = std::find_if(active_.begin(), active_.end(), [easy](auto& r) { return r->easy_ == easy; });
    curl->curl_multi_remove_handle(multi, easy);
    if (it == active_.end()) continue;
    // This copy keeps the request alive through the erase, as the list may hold the last
    // reference.
    auto request = *it;
    active_.erase(it);
    request->Finish(code);
  }
}

}  // namespace engine
