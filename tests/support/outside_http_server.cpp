// The test servers of a WebAssembly test: node runs them outside the wasm, on
// 127.0.0.1 (web/node_http.js, linked into every test program); the route
// table goes over as JSON, bodies in hex so that any byte survives.

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <stdexcept>

#include "tests/support/local_http_server.h"

namespace keyhouse_test {

namespace {

// clang-format off
EM_JS(int, keyhouse_outside_open, (const char* kind, const char* routes), {
  if (!Module['outsideHttp']) throw new Error('the test servers need web/node_http.js (--pre-js)');
  return Module['outsideHttp'].open(UTF8ToString(kind), UTF8ToString(routes));
});
// The port number is the only handle to a server: it goes back to node for the count and for
// closing.
EM_JS(int, keyhouse_outside_hits, (int port), { return Module['outsideHttp'].hits(port); });
EM_JS(void, keyhouse_outside_close, (int port), { Module['outsideHttp'].close(port); });
// clang-format on

std::string Quoted(const std::string& text) {
  // Only quotes and backslashes are escaped. A raw control character such as a newline is not
  // valid inside a JSON string, so paths, types and headers must not hold any.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Two digits a byte, high half first: 0x3c gives "3c". The loop reads unsigned char because a
// negative char would index before the table.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string RoutesJson(const std::vector<HttpRoute>& routes) {
  std::string json = "[";
  for (const HttpRoute& r : routes) {
    // Longer than the opening bracket means a route is already written, so a comma is due; an
    // empty table ends as [].
    if (json.size() > 1) json += ",";
    json += "{\"path\":" + Quoted(r.path) + ",\"body\":\"" + Hex(r.body) + "\",\"type\":" + Quoted(r.contentType) +
            ",\"status\":" + std::to_string(r.status) + ",\"headers\":[";
    // Headers go as an array of pairs, not an object, so their order and repeated names survive.
    for (std::size_t i = 0; i < r.headers.size(); ++i)
      json += (i ? ",[" : "[") + Quoted(r.headers[i].first) + "," + Quoted(r.headers[i].second) + "]";
    json += "],\"delayMs\":" + std::to_string(r.delayMs) + ",\"promised\":" + std::to_string(r.promised) +
            ",\"dripMs\":" + std::to_string(r.dripMs) + ",\"chunk\":" + std::to_string(r.chunk) + "}";
  }
  return json + "]";
}

// A throw from here leaves the calling constructor, so the destructor does not run and no close is
// sent for a server that did not start. Kinds without routes send an empty table.
int Open(const char* kind, const std::vector<HttpRoute>& routes = {}) {
  const int port = keyhouse_outside_open(kind, RoutesJson(routes).c_str());
  if (port <= 0) throw std::runtime_error(std::string("the outside test server (") + kind + ") did not start");
  return port;
}

}  // namespace

LocalHttpServer::LocalHttpServer(const std::vector<HttpRoute>& routes) : port_(Open("routes", routes)) {}
LocalHttpServer::~LocalHttpServer() { keyhouse_outside_close(port_); }
std::string LocalHttpServer::Url(const std::string& path) const { return LoopbackUrl(port_, path); }
int LocalHttpServer::Hits() const { return keyhouse_outside_hits(port_); }

SilentPort::SilentPort() : port_(Open("silent")) {}
SilentPort::~SilentPort() { keyhouse_outside_close(port_); }
std::string SilentPort::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

ResettingServer::ResettingServer() : port_(Open("resetting")) {}
ResettingServer::~ResettingServer() { keyhouse_outside_close(port_); }
std::string ResettingServer::Url(const std::string& path) const { return LoopbackUrl(port_, path); }

// The caller gets only the address, so no close follows for this port, unlike the servers held by
// the classes above.
std::string RefusingUrl(const std::string& path) { return LoopbackUrl(Open("refusing"), path); }

}  // namespace keyhouse_test

#endif
