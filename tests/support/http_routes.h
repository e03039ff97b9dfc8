#pragma once
// What a test's HTTP server answers, as data: one table per test, served the
// same way by the server inside the desktop test and by the one outside the
// WebAssembly test under node (web/node_http.js).

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace keyhouse_test {

struct HttpRoute {
  std::string path;  // the whole path, no query
  std::string body;  // any bytes
  std::string contentType = "application/json";
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // Location, Content-Encoding...
  int delayMs = 0;            // the answer starts this long after the request [ms]
  std::size_t promised = 0;   // a Content-Length beyond the body: the connection drops after the body
  int dripMs = 0;             // the body goes out one byte at a time, this far apart [ms]
  std::size_t chunk = 0;      // the body goes out chunked, in pieces of this size
};

inline HttpRoute JsonRoute(std::string path, std::string body) {
  return HttpRoute{.path = std::move(path), .body = std::move(body)};
}

/// An answer with this status and no body.
inline HttpRoute StatusRoute(std::string path, int status) {
  return HttpRoute{.path = std::move(path), .contentType = "", .status = status};
}

/// A 302 to `to`, with an optional body of its own.
inline HttpRoute RedirectRoute(std::string path, std::string to, std::string body = "") {
  std::string type = body.empty() ? "" : "text/plain";
  return HttpRoute{.path = std::move(path), .body = std::move(body), .contentType = std::move(type), .status = 302,
                   .headers = {{"Location", std::move(to)}}};
}

}  // namespace keyhouse_test
