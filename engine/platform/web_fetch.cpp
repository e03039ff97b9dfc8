#include "engine/platform/web_fetch.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace engine {

namespace {

// libcurl's option and info setters take an enum before their "..."; clang
// warns about va_start after a promoted parameter, which is an int either way here.
#pragma clang diagnostic ignored "-Wvarargs"

struct WebEasy {
  std::string url;
  curl_write_callback onBody = nullptr;
  void* bodyData = nullptr;
  curl_write_callback onHeader = nullptr;
  void* headerData = nullptr;
  long timeoutMs = 0;
  curl_off_t maxBytes = 0;
  emscripten_fetch_t* fetch = nullptr;
  double started = 0;
  bool finished = false;  // the browser has answered (or failed)
  bool reported = false;  // the multi handle has passed the result on
  bool answering = false;  // a status line came: a later failure cut the body short
  bool dropped = false;    // cleaned up in flight: freed once the browser lets go of it
  long status = 0;
};

struct WebMulti {
  std::vector<WebEasy*> easies;
  CURLMsg message{};
};

void OnFetchEnd(emscripten_fetch_t* fetch) {
  auto* easy = static_cast<WebEasy*>(fetch->userData);
  if (easy->dropped) {
    // Nobody waits for this answer any more; the browser is done with the fetch.
    easy->fetch = nullptr;
    emscripten_fetch_close(fetch);
    delete easy;
    return;
  }
  easy->finished = true;
  easy->status = fetch->status;
}

void OnFetchState(emscripten_fetch_t* fetch) {
  auto* easy = static_cast<WebEasy*>(fetch->userData);
  if (fetch->readyState >= 2 && fetch->status != 0) easy->answering = true;
}

// A browser hands over finished requests between frames by itself. A host with
// no event loop turning while the program runs (node, running the test
// programs) hands them over here, when the client polls.
void DeliverFinished() {
  EM_ASM({
    if (Module['deliverFetches']) Module['deliverFetches']();
  });
}

CURLcode GlobalInit(long) { return CURLE_OK; }

CURL* EasyInit() { return reinterpret_cast<CURL*>(new WebEasy()); }

CURLcode EasySetopt(CURL* handle, CURLoption option, ...) {
  auto* easy = reinterpret_cast<WebEasy*>(handle);
  va_list args;
  va_start(args, option);
  switch (option) {
    case CURLOPT_URL: easy->url = va_arg(args, const char*); break;
    case CURLOPT_WRITEFUNCTION: easy->onBody = va_arg(args, curl_write_callback); break;
    case CURLOPT_WRITEDATA: easy->bodyData = va_arg(args, void*); break;
    case CURLOPT_HEADERFUNCTION: easy->onHeader = va_arg(args, curl_write_callback); break;
    case CURLOPT_HEADERDATA: easy->headerData = va_arg(args, void*); break;
    case CURLOPT_TIMEOUT_MS: easy->timeoutMs = va_arg(args, long); break;
    case CURLOPT_MAXFILESIZE_LARGE: easy->maxBytes = va_arg(args, curl_off_t); break;
    default: break;  // the browser decides redirects, encodings and connections
  }
  va_end(args);
  return CURLE_OK;
}

CURLcode EasyPerform(CURL*) { return CURLE_FAILED_INIT; }

CURLcode EasyGetinfo(CURL* handle, CURLINFO info, ...) {
  auto* easy = reinterpret_cast<WebEasy*>(handle);
  va_list args;
  va_start(args, info);
  CURLcode code = CURLE_UNKNOWN_OPTION;
  if (info == CURLINFO_RESPONSE_CODE) {
    *va_arg(args, long*) = easy->status;
    code = CURLE_OK;
  }
  va_end(args);
  return code;
}

void EasyCleanup(CURL* handle) {
  auto* easy = reinterpret_cast<WebEasy*>(handle);
  if (!easy) return;
  if (easy->fetch && !easy->finished) {
    // Closing a fetch does not stop its request: the browser would still write
    // the answer into the closed fetch, and call back with it, when it comes.
    easy->dropped = true;
    return;
  }
  if (easy->fetch) emscripten_fetch_close(easy->fetch);
  delete easy;
}

const char* EasyStrerror(CURLcode code) {
  switch (code) {
    case CURLE_OK: return "No error";
    case CURLE_COULDNT_CONNECT: return "Couldn't connect to server";
    case CURLE_OPERATION_TIMEDOUT: return "Timeout was reached";
    case CURLE_PARTIAL_FILE: return "Transferred a partial file";
    case CURLE_WRITE_ERROR: return "Failed writing received data to disk/application";
    case CURLE_FILESIZE_EXCEEDED: return "Maximum file size exceeded";
    case CURLE_FAILED_INIT: return "Failed initialization (a blocking download cannot run in a browser)";
    default: return "Unknown error";
  }
}

CURLM* MultiInit() { return reinterpret_cast<CURLM*>(new WebMulti()); }

CURLMcode MultiAdd(CURLM* multi, CURL* handle) {
  auto* m = reinterpret_cast<WebMulti*>(multi);
  auto* easy = reinterpret_cast<WebEasy*>(handle);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(easy->timeoutMs > 0 ? easy->timeoutMs : 0);
  attr.userData = easy;
  attr.onsuccess = OnFetchEnd;
  attr.onerror = OnFetchEnd;
  attr.onreadystatechange = OnFetchState;
  easy->started = emscripten_get_now();
  easy->fetch = emscripten_fetch(&attr, easy->url.c_str());
  if (!easy->fetch) return CURLM_INTERNAL_ERROR;
  m->easies.push_back(easy);
  return CURLM_OK;
}

CURLMcode MultiRemove(CURLM* multi, CURL* handle) {
  auto* m = reinterpret_cast<WebMulti*>(multi);
  auto* easy = reinterpret_cast<WebEasy*>(handle);
  m->easies.erase(std::remove(m->easies.begin(), m->easies.end(), easy), m->easies.end());
  return CURLM_OK;
}

CURLMcode MultiPerform(CURLM* multi, int* running) {
  DeliverFinished();
  auto* m = reinterpret_cast<WebMulti*>(multi);
  *running = static_cast<int>(std::count_if(m->easies.begin(), m->easies.end(), [](WebEasy* e) { return !e->finished; }));
  return CURLM_OK;
}

// Hands the finished answer to the request's callbacks as libcurl would: the
// status line first, then the body.
CURLcode Deliver(WebEasy& easy) {
  const emscripten_fetch_t& f = *easy.fetch;
  if (f.status == 0) {
    const bool late = easy.timeoutMs > 0 && emscripten_get_now() - easy.started >= static_cast<double>(easy.timeoutMs);
    if (late) return CURLE_OPERATION_TIMEDOUT;
    return easy.answering ? CURLE_PARTIAL_FILE : CURLE_COULDNT_CONNECT;
  }
  std::string line = "HTTP/1.1 " + std::to_string(f.status) + (f.statusText[0] ? std::string(" ") + f.statusText : "") + "\r\n";
  if (easy.onHeader) easy.onHeader(line.data(), 1, line.size(), easy.headerData);
  if (f.status >= 400) return CURLE_OK;  // the client words the failure from the status line
  const auto size = static_cast<std::size_t>(f.numBytes);
  if (easy.maxBytes > 0 && static_cast<curl_off_t>(size) > easy.maxBytes) return CURLE_FILESIZE_EXCEEDED;
  if (size > 0 && easy.onBody) {
    char* data = const_cast<char*>(f.data);
    if (easy.onBody(data, 1, size, easy.bodyData) != size) return CURLE_WRITE_ERROR;
  }
  return CURLE_OK;
}

CURLMsg* MultiInfoRead(CURLM* multi, int* left) {
  auto* m = reinterpret_cast<WebMulti*>(multi);
  *left = 0;
  for (WebEasy* easy : m->easies) {
    if (!easy->finished || easy->reported) continue;
    easy->reported = true;
    m->message = CURLMsg{};
    m->message.msg = CURLMSG_DONE;
    m->message.easy_handle = reinterpret_cast<CURL*>(easy);
    m->message.data.result = Deliver(*easy);
    *left = static_cast<int>(std::count_if(m->easies.begin(), m->easies.end(),
                                           [](WebEasy* e) { return e->finished && !e->reported; }));
    return &m->message;
  }
  return nullptr;
}

CURLMcode MultiCleanup(CURLM* multi) {
  delete reinterpret_cast<WebMulti*>(multi);
  return CURLM_OK;
}

// A page cannot block: the browser answers between frames.
CURLMcode MultiWait(CURLM*, curl_waitfd*, unsigned int, int, int* numfds) {
  DeliverFinished();
  if (numfds) *numfds = 0;
  return CURLM_OK;
}

}  // namespace

CurlLibrary WebFetchCurlTable() {
  CurlLibrary t;
  t.curl_global_init = GlobalInit;
  t.curl_easy_init = EasyInit;
  t.curl_easy_setopt = EasySetopt;
  t.curl_easy_perform = EasyPerform;
  t.curl_easy_getinfo = EasyGetinfo;
  t.curl_easy_cleanup = EasyCleanup;
  t.curl_easy_strerror = EasyStrerror;
  t.curl_multi_init = MultiInit;
  t.curl_multi_add_handle = MultiAdd;
  t.curl_multi_remove_handle = MultiRemove;
  t.curl_multi_perform = MultiPerform;
  t.curl_multi_info_read = MultiInfoRead;
  t.curl_multi_cleanup = MultiCleanup;
  t.curl_multi_wait = MultiWait;
  return t;
}

}  // namespace engine

#endif
