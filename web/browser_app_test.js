// The web build as an app on a phone: the system's chromium, headless, at
// 390x844 CSS pixels (3 device pixels each, touch), the page served by
// scripts/serve-web.
//
//   node web/browser_app_test.js BUILD/app        (NODE_PATH must reach playwright-core)
//
// Checks what the server sends (the page's own files only, each precompressed
// in the encoding the browser takes) and what the page is as an app (the view
// fills the screen, the manifest and its icons, full screen after the first
// touch), then plays it: a setting changed in the settings panel is kept over a
// reload, the privacy screen opens, hiding the page pauses the game, the game
// starts again with the network off from the service worker's cache, and the
// automatic player plays the whole house (?autoplay) to the end panel. Prints
// "N passed, N failed" and exits 1 on any failure.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { serve, launch, watchPage } = require('./browser_support.js');

const root = path.resolve(process.argv[2] || 'build/web/app');
const browserPath = process.env.KEYHOUSE_CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844 };
const SMALL = { width: 180, height: 320 };  // the automatic player's page
const AUTOPLAY_SECONDS = 330;  // the whole house in real time

class Checks {
  constructor() { this.passed = 0; this.failed = 0; }
  ok(name, condition, detail) {
    if (condition) { this.passed++; console.log(`[ ok ] ${name}`); }
    else { this.failed++; console.log(`[FAIL] ${name}${detail ? ': ' + detail : ''}`); }
    return condition;
  }
}

// One answer of the server: status, headers and body length, asking with `encoding`.
function get(url, encoding) {
  return new Promise((resolve) => {
    const req = http.get(url, { headers: encoding === undefined ? {} : { 'Accept-Encoding': encoding } }, (res) => {
      let bytes = 0;
      res.on('data', (c) => { bytes += c.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, bytes }));
    });
    req.on('error', (e) => resolve({ status: 0, headers: {}, bytes: 0, error: String(e) }));
  });
}

async function checkServer(checks, url) {
  const size = (name) => fs.statSync(path.join(root, name)).size;
  const cases = [
    // [what, path, Accept-Encoding, status, Content-Encoding, Content-Type, bytes]
    ['the game in brotli to a browser', 'keyhouse.wasm', 'gzip, deflate, br', 200, 'br', 'application/wasm', size('keyhouse.wasm.br')],
    ['the page in gzip where brotli is refused', '', 'gzip, br;q=0', 200, 'gzip', 'text/html; charset=utf-8', size('index.html.gz')],
    ['the packed assets as they are to a client that takes no coding', 'keyhouse.data', undefined, 200, undefined,
     'application/octet-stream', size('keyhouse.data')],
    ['the manifest', 'manifest.webmanifest', 'br', 200, 'br', 'application/manifest+json', size('manifest.webmanifest.br')],
    ['an icon', 'icons/icon-192.png', 'br', 200, undefined, 'image/png', size('icons/icon-192.png')],
    ['the service worker', 'sw.js', 'gzip', 200, 'gzip', 'text/javascript; charset=utf-8', size('sw.js.gz')],
    ['the game\'s own privacy notes', 'privacy_policy.html', 'br', 200, 'br', 'text/html; charset=utf-8',
     size('privacy_policy.html.br')],
    ['no listing of a folder', 'icons/', 'br', 404],
    ['no build files', 'CMakeFiles/', 'br', 404],
    ['no build files by name', 'cmake_install.cmake', 'br', 404],
    ['nothing above the folder', '..%2F..%2FCMakeLists.txt', 'br', 404],
  ];
  for (const [what, rel, encoding, status, coding, type, bytes] of cases) {
    const r = await get(url + rel, encoding);
    const good = r.status === status && (status !== 200 ||
      (r.headers['content-encoding'] === coding && r.headers['content-type'] === type && r.bytes === bytes &&
       /accept-encoding/i.test(r.headers.vary || '')));
    checks.ok(`the server sends ${what}`, good,
              `${r.status} ${r.headers['content-encoding'] || 'identity'} ${r.headers['content-type'] || ''} ${r.bytes} bytes`);
  }
}

async function main() {
  if (!fs.existsSync(path.join(root, 'sw.js'))) throw new Error(`no sw.js in ${root}: build the web_page target`);
  const server = await serve(root);
  const { url } = server;
  const checks = new Checks();
  let { context, profile } = await launch(browserPath, PHONE, 3);
  const page = context.pages()[0] || (await context.newPage());
  const { log, problems } = watchPage(page);
  const call = (name, type, args) => page.evaluate(([n, t, a]) => Module.ccall(n, t, a.map((x) => typeof x === 'number' ? 'number' : 'string'), a),
                                                    [name, type, args || []]);
  const scene = () => page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall('keyhouse_scene', 'string', [], []) : ''))
    .catch(() => '');
  const until = async (what, timeout) => {
    const end = Date.now() + timeout;
    for (;;) {
      if (await what().catch(() => false)) return true;
      if (Date.now() > end) return false;
      await page.waitForTimeout(100);
    }
  };
  const frames = () => page.evaluate(() => (window.Module && Module.keyhouseFrames) || 0);
  const waitFrames = async (n) => {
    const start = await frames();
    await until(async () => (await frames()) >= start + n, 20000);
  };
  // The CSS pixels of a shown interface object's middle, or null.
  const middleOf = async (name) => {
    const text = await call('keyhouse_ui_rect', 'string', [name]);
    if (!text) return null;
    const [x, y, w, h] = text.split(' ').map(Number);
    const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
    return { x: (x + w / 2) / ratio, y: (y + h / 2) / ratio };
  };
  const tapOn = async (name) => {
    const p = await middleOf(name);
    if (!p) return false;
    await page.touchscreen.tap(p.x, p.y);
    await waitFrames(6);
    return true;
  };
  const shown = async (name) => (await call('keyhouse_ui_rect', 'string', [name])) !== '';
  const flushed = async (change) => {
    const before = await page.evaluate(() => Module.keyhouseDurable.flushed);
    await change();
    await page.waitForFunction((n) => Module.keyhouseDurable.flushed > n && !Module.keyhouseDurable.busy, before, { timeout: 10000 });
  };

  try {
    await checkServer(checks, url);

    // The page as an app: the view fills the phone's screen; manifest and icons.
    await page.goto(url);
    checks.ok('the page loads and shows the menu', await until(async () => (await scene()) === 'Menu', 60000), await scene());
    await waitFrames(10);
    const view = await page.evaluate(() => ({ w: Module.canvas.clientWidth, h: Module.canvas.clientHeight }));
    checks.ok('the 3D view fills the whole screen', view.w === PHONE.width && view.h === PHONE.height, `${view.w}x${view.h}`);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icons = await Promise.all(m.icons.map((i) => fetch(new URL(i.src, link.href)).then((r) => r.ok && r.headers.get('content-type'))));
      return { name: m.name, display: m.display, orientation: m.orientation, sizes: m.icons.map((i) => i.sizes), icons };
    });
    checks.ok('the manifest names the game, standalone and portrait, with its icons',
              manifest.name === 'Keyhouse' && manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
              manifest.sizes.includes('192x192') && manifest.sizes.includes('512x512') && manifest.icons.every((t) => t === 'image/png'),
              JSON.stringify(manifest));

    // A setting changed in the panel is kept over a reload.
    const soundBefore = await call('keyhouse_pref_get', 'number', ['soundOn', 1]);
    await tapOn('SettingsButton');
    checks.ok('the first touch asks for full screen, which the browser grants',
              await until(() => page.evaluate(() => document.fullscreenElement !== null), 3000));
    checks.ok('the settings button opens the settings', await shown('SettingsPanel'));
    await flushed(() => tapOn('SoundButton'));
    await page.reload();
    await until(async () => (await scene()) === 'Menu', 60000);
    const soundAfter = await call('keyhouse_pref_get', 'number', ['soundOn', -1]);
    await tapOn('SettingsButton');
    const label = await page.evaluate(() => Module.ccall('keyhouse_ui_rect', 'string', ['string'], ['SoundButton']));
    checks.ok('a setting changed in the panel is kept over a reload', soundAfter === 1 - soundBefore && label !== '',
              `sound ${soundBefore} -> ${soundAfter}`);
    await flushed(() => tapOn('SoundButton'));  // as it was
    await tapOn('SettingsCloseButton');

    // The privacy screen opens from the menu (the notes page it links to is the
    // main browser test's).
    await tapOn('PrivacyButton');
    checks.ok('the privacy button opens the privacy screen', await shown('PrivacyScreen') && await shown('PrivacyText'));
    await tapOn('PrivacyBackButton');
    checks.ok('its back button closes it', !(await shown('PrivacyScreen')));

    // Play as a thumb would: walk to the bedroom chest with the left stick,
    // turn to it with the right one, tap its top drawer and then the key in it.
    await page.goto(url + '?scene=Game');
    await until(async () => (await call('keyhouse_sticks_shown', 'number')) === 1, 60000);
    await waitFrames(5);
    {
      const cdp = await context.newCDPSession(page);
      const player = async () => {
        const [x, , z, yaw] = (await call('keyhouse_player', 'string')).split(' ').map(Number);
        return { x, z, yaw };
      };
      // Holds a stick pushed by `push` (a share of its radius, x right, y down)
      // until `done(player)` or `seconds` pass; then lets go.
      const hold = async (stick, push, done, seconds) => {
        const centre = await middleOf(stick);
        const text = await call('keyhouse_ui_rect', 'string', [stick]);
        const radius = Number(text.split(' ')[2]) / 2 / (await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth));
        const touchAt = (f) => [{ x: centre.x + push.x * radius * f, y: centre.y + push.y * radius * f, id: 21 }];
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: touchAt(0) });
        for (let i = 1; i <= 4; ++i) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: touchAt(i / 4) });
        const end = Date.now() + seconds * 1000;
        let reached = false;
        while (!(reached = await done(await player())) && Date.now() < end) await page.waitForTimeout(20);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await waitFrames(10);
        return reached;
      };
      // Where a 3D object is seen, in CSS pixels, and where it is in the world.
      const seen = async (path) => {
        const text = await call('keyhouse_object_point', 'string', [path]);
        if (!text) return null;
        const [x, y, depth, wx, wy, wz] = text.split(' ').map(Number);
        const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
        return { x: x / ratio, y: y / ratio, depth, world: [wx, wy, wz] };
      };
      const onScreen = (p) => p && p.x > 0 && p.x < PHONE.width && p.y > 0 && p.y < PHONE.height;
      const start = await player();
      // Level 0 starts at x 1.0 facing +x, the chest stands against the wall at x 3.4: walk to
      // stand in front of it, then face it (south, yaw 180).
      const walked = await hold('Movement Joystick', { x: 0, y: -0.7 }, (p) => p.x >= 3.3, 15);
      const facing = (p) => Math.abs(((p.yaw - 180 + 540) % 360) - 180) < 10;
      const turned = await hold('Rotation Joystick', { x: 0.4, y: 0 }, facing, 15) ||
                     await hold('Rotation Joystick', { x: -0.3, y: 0 }, facing, 8);  // back, past an overshoot
      // The chest is low: look down (the right stick pulled towards the thumb)
      // until its top drawer's front is well inside the screen.
      const frontInView = async () => {
        const p = await seen('Bedroom Chest/Drawer0/Front');
        return p !== null && p.y < 0.7 * PHONE.height;
      };
      if (!(await frontInView())) await hold('Rotation Joystick', { x: 0, y: 0.4 }, frontInView, 8);
      const there = await player();
      const front = await seen('Bedroom Chest/Drawer0/Front');
      checks.ok('the sticks bring the player to the bedroom chest, facing it', walked && turned && onScreen(front),
                `from ${start.x.toFixed(2)} ${start.z.toFixed(2)} to ${there.x.toFixed(2)} ${there.z.toFixed(2)} yaw ` +
                `${there.yaw.toFixed(0)}, the drawer's front at ${JSON.stringify(front)}`);
      if (onScreen(front)) {
        await page.touchscreen.tap(front.x, front.y);
        await waitFrames(20);
        const after = await seen('Bedroom Chest/Drawer0/Front');
        const slid = after ? Math.hypot(...after.world.map((v, i) => v - front.world[i])) : 0;
        checks.ok('a tap on the drawer slides it out', slid > 0.01, `moved ${slid.toFixed(3)} m`);
        const key = await seen('Bedroom Chest/Drawer0/Key');
        const before = await call('keyhouse_keys', 'number');
        if (onScreen(key)) {
          await page.touchscreen.tap(key.x, key.y);
          await waitFrames(20);
        }
        const keys = await call('keyhouse_keys', 'number');
        checks.ok('a tap on the key inside collects it', onScreen(key) && before === 0 && keys === 1 &&
                  (await seen('Bedroom Chest/Drawer0/Key')) === null,
                  `key seen at ${JSON.stringify(key)}, keys ${before} -> ${keys}`);
      }
    }

    // A phone with a notch and a home bar: the browser reports the safe area's
    // insets (CSS env(), emulated here) and the HUD moves inside it.
    {
      const HUD = ['TimerPanel', 'PauseButton', 'KeyPanel', 'Movement Joystick', 'Rotation Joystick'];
      const hudRects = async () => {
        const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
        const rects = {};
        for (const name of HUD) {
          const text = await call('keyhouse_ui_rect', 'string', [name]);
          const [x, y, w, h] = text.split(' ').map((v) => Number(v) / ratio);
          rects[name] = text ? { x, y, w, h } : null;
        }
        return rects;
      };
      const plain = await hudRects();
      const NOTCH = { top: 47, right: 0, bottom: 34, left: 0 };
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCH });
      await page.reload();
      await until(async () => (await call('keyhouse_sticks_shown', 'number')) === 1, 60000);
      await waitFrames(5);
      const insets = await page.evaluate(() => Module.keyhouseSafeInsets);
      const notched = await hudRects();
      const outside = HUD.filter((n) => !notched[n] || notched[n].y < NOTCH.top - 0.5 || notched[n].x < -0.5 ||
                                        notched[n].x + notched[n].w > PHONE.width + 0.5 ||
                                        notched[n].y + notched[n].h > PHONE.height - NOTCH.bottom + 0.5);
      checks.ok('the page reads the safe area\'s insets from the browser', insets.join(' ') === '47 0 34 0', insets.join(' '));
      checks.ok('with a notch and a home bar the HUD stays inside the safe area', outside.length === 0,
                `outside: ${outside.map((n) => `${n} ${JSON.stringify(notched[n])}`).join(', ')}`);
      const shift = (n) => (notched[n] && plain[n] ? notched[n].y - plain[n].y : NaN);
      checks.ok('the countdown and pause button move down by the notch, the sticks up by the home bar',
                Math.abs(shift('TimerPanel') - NOTCH.top) < 1 && Math.abs(shift('PauseButton') - NOTCH.top) < 1 &&
                Math.abs(shift('Movement Joystick') + NOTCH.bottom) < 1 && Math.abs(shift('Rotation Joystick') + NOTCH.bottom) < 1,
                HUD.map((n) => `${n} ${shift(n).toFixed(1)}`).join(', '));
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, right: 0, bottom: 0, left: 0 } });
    }

    // Hiding the page pauses the game (as switching apps on a phone does).
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    await setHidden(false);
    await waitFrames(5);
    checks.ok('hiding the page pauses the game', await shown('PausePanel'));
    // The game scene loaded its sounds through the page's own sound device
    // (the clips are IMA ADPCM: the mixer of the web build decodes them).
    const soundProblems = log.filter((l) => /^Audio: (no audio device|cannot load clip)/.test(l));
    const soundOpen = await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext));
    checks.ok('the sound device opens and every clip loads', soundOpen && soundProblems.length === 0,
              soundOpen ? soundProblems.slice(0, 3).join(' | ') : 'no audio context');

    // The service worker took the page: with the network off, it starts again.
    const controlled = await until(() => page.evaluate(() => !!navigator.serviceWorker.controller), 30000);
    checks.ok('the service worker takes the page after the first visit', controlled);
    await context.setOffline(true);
    const answers = [];
    const onResponse = (r) => answers.push(r);
    page.on('response', onResponse);
    await page.goto(url);
    const offline = await until(async () => (await scene()) === 'Menu', 60000);
    page.off('response', onResponse);
    const fromNetwork = answers.filter((r) => !r.fromServiceWorker()).map((r) => r.url());
    checks.ok('with the network off the game starts from the service worker\'s cache',
              offline && answers.length >= 4 && fromNetwork.length === 0,
              `scene "${await scene()}", ${answers.length} answers, from the network: ${fromNetwork.join(' ')}`);
    await context.setOffline(false);

    checks.ok('no console errors', problems.length === 0, problems.slice(0, 5).join(' | '));

    // The automatic player plays the whole house, in real time: on a small
    // page, so that drawing in software keeps up with the display's frames.
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    ({ context, profile } = await launch(browserPath, SMALL, 1));
    const player = context.pages()[0] || (await context.newPage());
    const lines = [];
    player.on('console', (m) => lines.push(m.text()));
    player.on('pageerror', (e) => lines.push('page error: ' + String(e)));
    const started = Date.now();
    await player.goto(url + '?autoplay');
    const ended = () => lines.some((l) => /autoplay: (escaped|caught)|page error/.test(l));
    while (!ended() && Date.now() - started < AUTOPLAY_SECONDS * 1000) await player.waitForTimeout(250);
    const passes = lines.filter((l) => /autoplay: level \d+ passed/.test(l));
    console.log(`  the automatic player: ${passes.length} levels in ${((Date.now() - started) / 1000).toFixed(0)} s`);
    checks.ok('the automatic player plays the whole house to the end panel',
              lines.some((l) => /autoplay: escaped/.test(l)) && !lines.some((l) => /autoplay: caught|page error/.test(l)),
              passes.join(' | ') || 'no level passed');
  } catch (e) {
    checks.ok('the browser run completes', false, String(e && e.stack ? e.stack : e));
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
