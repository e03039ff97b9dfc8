#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/run.h"

namespace engine {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme before "://", lower-cased; empty when there is none.
std::string SchemeOf(const std::string& url) {
  auto end = url.find("://");
  if (end == std::string::npos) return {};
  std::string scheme = url.substr(0, end);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

long Millis(double seconds) { return seconds <= 0 ? 0L : std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

// HttpRequest -------------------------------------------------------------------

HttpRequest::~HttpRequest() {
  if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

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

void HttpRequest::Finish(int code) {
  auto* easy = static_cast<CURL*>(easy_);
  if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  const bool http = SchemeOf(url_) != "file";
  if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
    result_ = Result::DataProcessingError;
    error_ = "Body larger than " + std::to_string(maxBodyBytes_) + " bytes";
    body_.clear();
  } else if (code != CURLE_OK) {
    result_ = Result::ConnectionError;
    error_ = curl_easy_strerror(static_cast<CURLcode>(code));
    body_.clear();
  } else if (http && responseCode_ >= 400) {
    result_ = Result::ProtocolError;
    error_ = statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_;
  } else {
    result_ = Result::Success;
    error_.clear();
  }
  if (easy) {
    curl_easy_cleanup(easy);
    easy_ = nullptr;
  }
}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url) { return Get(Run::Current(), url); }

std::shared_ptr<HttpRequest> HttpRequest::Get(Run& run, const std::string& url) {
  return HttpClient::Of(run).Get(url, HttpSettingsOf(run));
}

std::shared_ptr<HttpRequest> HttpRequest::FetchNow(const std::string& url, const HttpSettings& settings) {
  GlobalInit();
  std::shared_ptr<HttpRequest> request(new HttpRequest());
  request->url_ = url;
  if (!HttpClient::Prepare(*request, settings)) {
    request->Finish(CURLE_UNSUPPORTED_PROTOCOL);
    return request;
  }
  CURLcode code = curl_easy_perform(static_cast<CURL*>(request->easy_));
  request->Finish(code);
  return request;
}

HttpSettings& HttpSettingsOf(Run& run) { return run.State<HttpSettings>(); }

// HttpClient --------------------------------------------------------------------

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& r : active_)
    if (r->easy_) curl_multi_remove_handle(multi, static_cast<CURL*>(r->easy_));
  active_.clear();
  curl_multi_cleanup(multi);
}

HttpClient& HttpClient::Of(Run& run) {
  auto& client = run.State<HttpClient>();
  if (!client.attached_) {
    client.attached_ = true;
    run.AddPhaseHook(hook_order::kHttpPoll, [&client] { client.Poll(); });
  }
  return client;
}

bool HttpClient::Prepare(HttpRequest& request, const HttpSettings& settings) {
  request.maxBodyBytes_ = settings.maxBodyBytes;
  const std::string scheme = SchemeOf(request.url_);
  // Only what the game needs: a server, or a document shipped beside the game.
  if (scheme != "http" && scheme != "https" && scheme != "file") return false;
  CURL* easy = curl_easy_init();
  request.easy_ = easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server must not be able to send us to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // One document now and then: do not hold a connection open for the whole run.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(settings.connectTimeout));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(settings.totalTimeout));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Keyhouse/0.1");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
  return true;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpSettings& settings) {
  std::shared_ptr<HttpRequest> request(new HttpRequest());
  request->url_ = url;
  if (!Prepare(*request, settings)) {
    refused_.push_back(request);
    return request;
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_)) != CURLM_OK) {
    refused_.push_back(request);
    return request;
  }
  active_.push_back(request);
  return request;
}

void HttpClient::Poll() {
  for (auto& r : refused_) r->Finish(CURLE_UNSUPPORTED_PROTOCOL);
  refused_.clear();
  if (active_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    auto it = std::find_if(active_.begin(), active_.end(), [easy](auto& r) { return r->easy_ == easy; });
    curl_multi_remove_handle(multi, easy);
    if (it == active_.end()) continue;
    auto request = *it;
    active_.erase(it);
    request->Finish(code);
  }
}

}  // namespace engine
