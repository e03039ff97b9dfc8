// HTTP for test programs under node, which has no XMLHttpRequest of its own
// and no event loop turning while a test runs its frames:
// - an XMLHttpRequest that behaves as a browser's for what emscripten_fetch
//   asks of it (asynchronous GET, redirects followed between http addresses,
//   gzip/deflate/br undone, a time-out, a network error as status 0);
// - the test servers (tests/support/local_http_server.h): real servers on
//   127.0.0.1, outside the wasm.
// Both live in one worker thread, started on first use. Its answers wait on a
// message port until the wasm asks for them (Module.deliverFetches, called by
// engine/platform/web_fetch.cpp each time it is polled); a test server starts
// before the call that asks for it returns.
// (Plain old JavaScript: emscripten's optimiser reads this file.)

function keyhouseHttpWorker() {
  var wt = require('worker_threads');
  var http = require('http');
  var https = require('https');
  var net = require('net');
  var zlib = require('zlib');
  var port = wt.workerData.port;
  var shared = wt.workerData.shared;  // [0] reply ready, [1] reply, [2 + n] hits of server n
  var servers = {};  // by port: {server, sockets}
  var fetches = {};  // by request id: function that abandons it
  var nextSlot = 0;

  function reply(value) {
    Atomics.store(shared, 1, value);
    Atomics.store(shared, 0, 1);
    Atomics.notify(shared, 0);
  }

  function keep(entry) {
    entry.server.on('connection', function (socket) {
      entry.sockets.push(socket);
      socket.on('error', function () {});
    });
  }

  function answer(route, res) {
    var body = Buffer.from(route.body, 'hex');
    var headers = {};
    route.headers.forEach(function (h) { headers[h[0]] = h[1]; });
    if (route.type) headers['Content-Type'] = route.type;
    res.on('error', function () {});
    if (route.chunk > 0) {
      res.writeHead(route.status, headers);  // no length: node sends it chunked
      for (var at = 0; at < body.length; at += route.chunk) res.write(body.subarray(at, at + route.chunk));
      res.end();
      return;
    }
    if (route.promised > 0 || route.dripMs > 0) {
      headers['Content-Length'] = Math.max(route.promised, body.length);
      res.writeHead(route.status, headers);
      var sent = 0;
      var next = function () {
        if (res.destroyed) return;
        if (sent >= body.length) {
          res.socket.destroy();  // short of the promised length
          return;
        }
        var n = route.dripMs > 0 ? 1 : body.length - sent;
        res.write(body.subarray(sent, sent + n));
        sent += n;
        setTimeout(next, route.dripMs);
      };
      if (route.dripMs > 0) setTimeout(next, route.dripMs);
      else next();
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(route.status, headers);
    res.end(body);
  }

  function serveRoutes(routes) {
    var slot = 2 + (nextSlot++ % (shared.length - 2));
    Atomics.store(shared, slot, 0);
    var table = {};
    routes.forEach(function (r) { table[r.path] = r; });
    var server = http.createServer(function (req, res) {
      Atomics.add(shared, slot, 1);
      var route = table[req.url.split('?')[0]];
      if (!route || req.method !== 'GET') {
        res.writeHead(404, {'Content-Length': 0});
        res.end();
        return;
      }
      setTimeout(function () { answer(route, res); }, route.delayMs);
    });
    return {server: server, sockets: [], slot: slot};
  }

  // Answers the head and the start of a body it announces in full, then resets the connection.
  function serveResets() {
    var server = net.createServer(function (socket) {
      socket.once('data', function () {
        socket.write('HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{"Skip": false, "Max');
        setTimeout(function () { socket.resetAndDestroy(); }, 50);
      });
    });
    return {server: server, sockets: []};
  }

  function open(kind, routes) {
    var entry = kind === 'routes' ? serveRoutes(routes)
              : kind === 'resetting' ? serveResets()
              : {server: net.createServer(function () {}), sockets: []};  // silent or refusing: accepts, says nothing
    keep(entry);
    entry.server.on('error', function () { reply(0); });
    entry.server.listen(0, '127.0.0.1', function () {
      var p = entry.server.address().port;
      if (kind === 'refusing') {
        // Nothing listens there once closed: connections are refused.
        entry.server.close(function () { reply(p); });
        return;
      }
      servers[p] = entry;
      reply(p);
    });
  }

  function close(p) {
    var entry = servers[p];
    if (!entry) return;
    delete servers[p];
    entry.server.close();
    entry.sockets.forEach(function (s) { s.destroy(); });
  }

  function post(msg) {
    port.postMessage(msg, msg.body ? [msg.body] : []);
  }

  function decode(encoding, data, done) {
    var e = (encoding || '').trim().toLowerCase();
    var undo = e === 'gzip' || e === 'x-gzip' ? zlib.gunzip : e === 'deflate' ? zlib.inflate : e === 'br' ? zlib.brotliDecompress : null;
    if (!undo) return done(null, data);  // a browser passes an encoding it does not know through as it is
    undo(data, done);
  }

  function fetch(m) {
    var finished = false;
    var req = null;
    var redirects = 0;
    var timer = null;
    function finish(msg) {
      if (finished) return;
      finished = true;
      delete fetches[m.id];
      if (timer) clearTimeout(timer);
      if (req) req.destroy();
      msg.id = m.id;
      post(msg);
    }
    fetches[m.id] = function () { finished = true; if (timer) clearTimeout(timer); if (req) req.destroy(); };
    if (m.timeout > 0) timer = setTimeout(function () { finish({kind: 'timeout'}); }, m.timeout);
    function go(url) {
      var u;
      try { u = new URL(url); } catch (e) { return finish({kind: 'error'}); }
      var lib = u.protocol === 'http:' ? http : u.protocol === 'https:' ? https : null;
      if (!lib) return finish({kind: 'error'});  // a browser follows a redirect to http(s) only
      var headers = {'Accept-Encoding': 'gzip, deflate, br'};
      Object.keys(m.headers || {}).forEach(function (k) { headers[k] = m.headers[k]; });
      req = lib.request(u, {method: m.method, headers: headers, agent: false}, function (res) {
        var status = res.statusCode;
        if ([301, 302, 303, 307, 308].indexOf(status) >= 0 && res.headers.location) {
          res.resume();
          if (++redirects > 20) return finish({kind: 'error'});
          return go(new URL(res.headers.location, u).href);
        }
        post({id: m.id, kind: 'headers', status: status, statusText: res.statusMessage || '', headers: res.rawHeaders});
        var chunks = [];
        res.on('data', function (c) { chunks.push(c); });
        res.on('error', function () { finish({kind: 'error'}); });
        res.on('close', function () { if (!res.complete) finish({kind: 'error'}); });
        res.on('end', function () {
          if (!res.complete) return finish({kind: 'error'});
          decode(res.headers['content-encoding'], Buffer.concat(chunks), function (err, data) {
            if (err) return finish({kind: 'error'});
            var body = data.buffer.slice(data.byteOffset, data.byteOffset + data.length);
            finish({kind: 'load', body: body, url: u.href});
          });
        });
      });
      req.on('error', function () { finish({kind: 'error'}); });
      req.end();
    }
    go(m.url);
  }

  wt.parentPort.on('message', function (m) {
    if (m.op === 'open') open(m.kind, m.routes);
    else if (m.op === 'close') close(m.port);
    else if (m.op === 'hits') reply(servers[m.port] && servers[m.port].slot ? Atomics.load(shared, servers[m.port].slot) : 0);
    else if (m.op === 'fetch') fetch(m);
    else if (m.op === 'abort' && fetches[m.id]) fetches[m.id]();
  });
}

(function () {
  if (typeof process !== 'object' || typeof require !== 'function') return;
  var wt = require('worker_threads');
  var worker = null;
  var answers = null;
  var shared = null;
  var nextId = 1;
  var waiting = {};  // requests in flight, by id

  function start() {
    if (worker) return;
    var channel = new wt.MessageChannel();
    shared = new Int32Array(new SharedArrayBuffer(4 * 4096));
    worker = new wt.Worker('(' + keyhouseHttpWorker.toString() + ')()',
                           {eval: true, workerData: {port: channel.port2, shared: shared}, transferList: [channel.port2]});
    worker.unref();  // the test program ends when its main returns
    answers = channel.port1;
  }

  function ask(msg) {
    start();
    Atomics.store(shared, 0, 0);
    worker.postMessage(msg);
    if (Atomics.wait(shared, 0, 0, 20000) === 'timed-out') return 0;
    return Atomics.load(shared, 1);
  }

  function NodeXhr() {
    this.readyState = 0;
    this.status = 0;
    this.statusText = '';
    this.response = null;
    this.responseType = '';
    this.responseURL = '';
    this.timeout = 0;
    this.withCredentials = false;
    this._headers = {};
    this._rawHeaders = [];
  }
  NodeXhr.prototype.open = function (method, url) {
    this._method = method || 'GET';
    this._url = url;
    this.readyState = 1;
  };
  NodeXhr.prototype.setRequestHeader = function (name, value) { this._headers[name] = value; };
  NodeXhr.prototype.overrideMimeType = function () {};
  NodeXhr.prototype.getAllResponseHeaders = function () {
    var out = '';
    for (var i = 0; i + 1 < this._rawHeaders.length; i += 2) out += this._rawHeaders[i].toLowerCase() + ': ' + this._rawHeaders[i + 1] + '\r\n';
    return out;
  };
  NodeXhr.prototype.getResponseHeader = function (name) {
    for (var i = 0; i + 1 < this._rawHeaders.length; i += 2)
      if (this._rawHeaders[i].toLowerCase() === String(name).toLowerCase()) return this._rawHeaders[i + 1];
    return null;
  };
  NodeXhr.prototype.send = function () {
    start();
    this._id = nextId++;
    waiting[this._id] = this;
    var url = this._url;
    try { url = new URL(url, 'http://localhost/').href; } catch (e) {}
    worker.postMessage({op: 'fetch', id: this._id, url: url, method: this._method, timeout: this.timeout, headers: this._headers});
  };
  NodeXhr.prototype.abort = function () {
    if (!waiting[this._id]) return;
    delete waiting[this._id];
    worker.postMessage({op: 'abort', id: this._id});
  };
  NodeXhr.prototype._fire = function (type) {
    var handler = this['on' + type];
    var n = this.response ? this.response.byteLength : 0;
    if (handler) handler.call(this, {type: type, target: this, loaded: n, total: n, lengthComputable: false});
  };
  NodeXhr.prototype._answer = function (m) {
    if (m.kind === 'headers') {
      this.status = m.status;
      this.statusText = m.statusText;
      this._rawHeaders = m.headers;
      this.readyState = 2;
      this._fire('readystatechange');
      return;
    }
    delete waiting[this._id];
    this.readyState = 4;
    if (m.kind === 'load') {
      this.response = m.body;
      this.responseURL = m.url;
      this._fire('readystatechange');
      this._fire('load');
      return;
    }
    // A network error or a time-out: no status, no body, as in a browser.
    this.status = 0;
    this.statusText = '';
    this.response = null;
    this._fire('readystatechange');
    this._fire(m.kind === 'timeout' ? 'timeout' : 'error');
  };

  if (typeof XMLHttpRequest === 'undefined') globalThis.XMLHttpRequest = NodeXhr;

  Module['deliverFetches'] = function () {
    if (!answers) return;
    // An answer handed over here runs its callback inside the running program:
    // the runtime must not take the last one for the program's end.
    runtimeKeepaliveCounter += 1;
    try {
      for (var m = wt.receiveMessageOnPort(answers); m; m = wt.receiveMessageOnPort(answers)) {
        var xhr = waiting[m.message.id];
        if (xhr) xhr._answer(m.message);
      }
    } finally {
      runtimeKeepaliveCounter -= 1;
    }
  };

  Module['outsideHttp'] = {
    open: function (kind, routes) { return ask({op: 'open', kind: kind, routes: JSON.parse(routes)}); },
    hits: function (p) { return ask({op: 'hits', port: p}); },
    close: function (p) { if (worker) worker.postMessage({op: 'close', port: p}); }
  };
})();
