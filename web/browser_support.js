// What the browser test and the web benchmark share: a static server for the
// build on 127.0.0.1, and the system's chromium, headless, with a fresh profile.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves `folder` on a free port of 127.0.0.1; resolves to the server.
function serve(folder) {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(folder, rel === '/' ? 'index.html' : rel);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumArgs() {
  return [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // WebGL2 without a GPU: chromium's software renderer (SwiftShader).
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ];
}

// A phone-like page (portrait, touch) in a fresh profile; the caller removes
// `profile` after closing `context`.
async function launch(executablePath, viewport) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keyhouse-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    // chromium's sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.geteuid() !== 0,
    args: chromiumArgs(),
    viewport,
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });
  return { context, profile };
}

module.exports = { serve, launch };
