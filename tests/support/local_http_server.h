#pragma once
// A real HTTP server on 127.0.0.1 and an ephemeral port, for tests of the
// download path: it answers a table of routes (http_routes.h) and stops when
// destroyed. Also a port that refuses connections, one that accepts but never
// answers, and one that resets the connection in the middle of a body.
//
// On the desktop the servers run inside the test, on a thread. A WebAssembly
// test under node has neither sockets nor threads: there the same classes ask
// node, outside the wasm, to run them (web/node_http.js).

#include <string>
#include <vector>

#include "tests/support/http_routes.h"

namespace keyhouse_test {

/// The address of `path` on 127.0.0.1 at `port`.
inline std::string LoopbackUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace keyhouse_test

#ifdef __EMSCRIPTEN__

namespace keyhouse_test {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(const std::vector<HttpRoute>& routes);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  std::string Url(const std::string& path) const;
  /// Requests answered so far.
  int Hits() const;

 private:
  int port_ = 0;
};

class SilentPort {
 public:
  SilentPort();
  ~SilentPort();
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  std::string Url(const std::string& path) const;

 private:
  int port_ = 0;
};

class ResettingServer {
 public:
  ResettingServer();
  ~ResettingServer();
  ResettingServer(const ResettingServer&) = delete;
  ResettingServer& operator=(const ResettingServer&) = delete;
  std::string Url(const std::string& path) const;

 private:
  int port_ = 0;
};

std::string RefusingUrl(const std::string& path);

}  // namespace keyhouse_test

#else

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <thread>

// <sys/param.h>, pulled in by the server, defines MIN and MAX as macros, which
// would swallow Remote_Controller::MAX() and friends.
#undef MIN
#undef MAX

namespace keyhouse_test {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(const std::vector<HttpRoute>& routes) {
    for (const HttpRoute& route : routes) {
      // Paths are patterns to the server: match them as plain text.
      server_.Get(route.path, [route](const httplib::Request& req, httplib::Response& res) {
        if (req.path == route.path) Answer(route, res);
        else res.status = 404;
      });
    }
    // Counted as a request comes in, before its answer is written: the logger
    // runs only after the answer has gone out, so a client could already hold
    // the whole answer while the count still lagged behind.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the listening loop has begun is lost and the loop then runs
    // for ever, so do not hand the server out before it is running.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& path) const { return LoopbackUrl(port_, path); }
  /// Requests answered so far.
  int Hits() const { return hits_.load(); }

 private:
  static void Answer(const HttpRoute& route, httplib::Response& res) {
    if (route.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMs));
    res.status = route.status;
    for (const auto& [name, value] : route.headers) res.set_header(name, value);
    if (route.chunk > 0) {
      res.set_chunked_content_provider(route.contentType, [route](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= route.body.size()) {
          sink.done();
          return true;
        }
        sink.write(route.body.data() + offset, std::min(route.chunk, route.body.size() - offset));
        return true;
      });
    } else if (route.promised > 0 || route.dripMs > 0) {
      const std::size_t length = std::max(route.promised, route.body.size());
      res.set_content_provider(length, route.contentType, [route](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset >= route.body.size()) return false;  // drops the connection short of the promised length
        if (route.dripMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.dripMs));
        sink.write(route.body.data() + offset, route.dripMs > 0 ? 1 : route.body.size() - offset);
        return true;
      });
    } else if (!route.body.empty()) {
      res.set_content(route.body, route.contentType);
    }
  }

  httplib::Server server_;
  int port_ = 0;
  std::atomic<int> hits_{0};
  std::thread thread_;
};

/// A socket bound to an ephemeral loopback port, not listening; the port it got
/// goes to `port`.
inline int BindOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

/// A socket listening on an ephemeral loopback port; the port it got goes to `port`.
inline int ListenOnLoopback(int& port) {
  const int fd = BindOnLoopback(port);
  ::listen(fd, 8);
  return fd;
}

/// A listening socket that never accepts: connections complete in the kernel
/// backlog and then hear nothing, so only a timeout ends a request.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ListenOnLoopback(port_);
  }
  ~SilentPort() { ::close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  std::string Url(const std::string& path) const { return LoopbackUrl(port_, path); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// A server that answers every request with its head and the start of a body
/// (of a length it announces in full), then resets the connection: the client
/// sees a TCP reset in the middle of the body.
class ResettingServer {
 public:
  ResettingServer() {
    fd_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~ResettingServer() {
    ::shutdown(fd_, SHUT_RDWR);  // wakes the accept
    thread_.join();
    ::close(fd_);
  }
  ResettingServer(const ResettingServer&) = delete;
  ResettingServer& operator=(const ResettingServer&) = delete;
  std::string Url(const std::string& path) const { return LoopbackUrl(port_, path); }

 private:
  void Serve() {
    for (;;) {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char request[4096];
      (void)::recv(c, request, sizeof request, 0);
      static const char answer[] =
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"Skip\": false, \"Max";
      (void)::send(c, answer, sizeof answer - 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the head is read before the reset
      linger reset{1, 0};
      ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      ::close(c);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

/// An address on 127.0.0.1 where nothing listens (connections are refused). The
/// port stays bound, without listening, until the process ends: a closed one
/// could be taken by another test's server running in parallel.
inline std::string RefusingUrl(const std::string& path) {
  int port = 0;
  static std::vector<int> held;  // closed by the process's end
  held.push_back(BindOnLoopback(port));
  return LoopbackUrl(port, path);
}

}  // namespace keyhouse_test

#endif
