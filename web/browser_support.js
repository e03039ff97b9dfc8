// What the browser test and the web benchmark share: scripts/serve-web for the
// build on 127.0.0.1, and the system's chromium, headless, with a fresh profile.
'use strict';

const fs = require('fs');
const { spawn } = require('child_process');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const SERVE_WEB = path.join(__dirname, '..', 'scripts', 'serve-web');

// Serves `folder` with scripts/serve-web (the server the README gives players)
// on a free port of 127.0.0.1; resolves to { url, close() }.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [SERVE_WEB, folder, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const failed = (why) => reject(new Error(`scripts/serve-web did not start: ${why}`));
    child.on('error', (e) => failed(String(e)));
    child.on('exit', (code) => failed(`it exited with ${code}`));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /serve-web: (http:\/\/127\.0\.0\.1:[0-9]+\/)/.exec(out);
      if (m) {
        child.removeAllListeners('exit');
        // Ended with this process too: an orphan would hold the test's output open.
        const stop = () => child.kill();
        process.on('exit', stop);
        resolve({ url: m[1], close: () => { process.off('exit', stop); stop(); } });
      }
    });
  });
}

function chromiumArgs() {
  return [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // WebGL2 without a GPU: chromium's software renderer (SwiftShader).
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ];
}

// A phone-like page (portrait, touch) in a fresh profile, `scale` device
// pixels per CSS pixel, with `extraArgs` for chromium besides ours; the caller
// removes `profile` after closing `context`.
async function launch(executablePath, viewport, scale = 2, extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'keyhouse-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    // chromium's sandbox cannot start as root; anyone else keeps it.
    chromiumSandbox: process.geteuid() !== 0,
    args: [...chromiumArgs(), ...extraArgs],
    viewport,
    deviceScaleFactor: scale,
    hasTouch: true,
    isMobile: true,
  });
  return { context, profile };
}

// Keeps every console line of `page` in `log` (echoed with KEYHOUSE_WEB_VERBOSE set)
// and its errors, console errors and uncaught exceptions, in `problems`.
function watchPage(page) {
  const log = [];
  const problems = [];
  page.on('console', (m) => {
    log.push(m.text());
    if (process.env.KEYHOUSE_WEB_VERBOSE) console.log('  console: ' + m.text());
    if (m.type() === 'error') problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));
  return { log, problems };
}

module.exports = { serve, launch, watchPage };
