// The web build in a real browser: the system's chromium, headless, driven by
// playwright-core (no browser of its own is downloaded).
//
//   node web/browser_test.js BUILD/app        (NODE_PATH must reach playwright-core)
//
// Serves the page itself on 127.0.0.1, then: the page loads and the menu comes
// up at the capped pixel ratio; Play and a character start the game; the
// picture is not blank; a touch drag on the left joystick moves the view; two
// thumbs walk and turn at once, and lifting one keeps the other; the progress
// stored before a reload is there after it; and the console has no errors all
// along. Screenshots go to
// $KEYHOUSE_WEB_SHOTS when set. Prints "N passed, N failed" and exits 1 on any
// failure.
'use strict';

const fs = require('fs');
const path = require('path');
const { decodePng } = require('./png_read.js');
const { serve, launch, watchPage } = require('./browser_support.js');

const root = path.resolve(process.argv[2] || 'build/web/app');
const shots = process.env.KEYHOUSE_WEB_SHOTS || '';
const browserPath = process.env.KEYHOUSE_CHROMIUM || '/usr/bin/chromium';

// The page's portrait size in CSS pixels: the canvas fills it exactly.
const VIEW = { width: 360, height: 640 };

// Picture checks on a decoded screenshot.
function distinctColours(png) {
  const seen = new Set();
  for (let i = 0; i < png.data.length && seen.size < 64; i += 4 * 7) seen.add((png.data[i] << 16) | (png.data[i + 1] << 8) | png.data[i + 2]);
  return seen.size;
}
// Share of the pixels that differ between two shots, in the rows from `top` to
// `bottom` (fractions of the height): the 3D view between the countdown at the
// top and the joysticks and prompts at the bottom.
function changedFraction(a, b, top, bottom) {
  let changed = 0;
  const from = Math.floor(a.height * top) * a.width, to = Math.floor(a.height * bottom) * a.width;
  const n = to - from;
  for (let p = from; p < to; ++p) {
    const i = p * 4;
    if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]) > 24) ++changed;
  }
  return changed / n;
}

class Checks {
  constructor() { this.passed = 0; this.failed = 0; }
  ok(name, condition, detail) {
    if (condition) { this.passed++; console.log(`[ ok ] ${name}`); }
    else { this.failed++; console.log(`[FAIL] ${name}${detail ? ': ' + detail : ''}`); }
    return condition;
  }
}

async function main() {
  if (!fs.existsSync(path.join(root, 'index.html'))) throw new Error(`no index.html in ${root}`);
  const server = await serve(root);
  const { url } = server;
  const { context, profile } = await launch(browserPath, VIEW);
  const checks = new Checks();
  const page = context.pages()[0] || (await context.newPage());
  const { log: logLines, problems } = watchPage(page);
  const shot = async (name) => {
    const buffer = await page.screenshot();
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      fs.writeFileSync(path.join(shots, name + '.png'), buffer);
    }
    return decodePng(buffer);
  };
  const scene = () => page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall('keyhouse_scene', 'string', [], []) : ''));
  const waitForScene = async (name, timeout) => {
    const end = Date.now() + timeout;
    for (;;) {
      if ((await scene().catch(() => '')) === name) return true;
      if (Date.now() > end) return false;
      await page.waitForTimeout(100);
    }
  };
  const frames = () => page.evaluate(() => (window.Module && Module.keyhouseFrames) || 0);
  const waitFrames = async (n) => {
    const start = await frames();
    const end = Date.now() + 20000;
    while ((await frames()) < start + n && Date.now() < end) await page.waitForTimeout(30);
  };
  // Canvas pixels -> CSS pixels of the page (the canvas fills the view).
  const at = (fx, fy) => ({ x: fx * VIEW.width, y: fy * VIEW.height });
  const tap = async (fx, fy) => {
    const p = at(fx, fy);
    await page.touchscreen.tap(p.x, p.y);
    await waitFrames(6);
  };
  const cdp = await context.newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });

  try {
    // 1. The page loads and the menu comes up.
    await page.goto(url);
    const menu = await waitForScene('Menu', 30000);
    checks.ok('the page loads and shows the menu', menu, `the scene is "${await scene().catch(() => '')}"`);
    await waitFrames(10);
    const menuShot = await shot('1-menu');
    checks.ok('the menu is drawn (not a blank canvas)', distinctColours(menuShot) > 4, `${distinctColours(menuShot)} colours`);
    // The canvas fills its box at the screen's pixel ratio, at most 1.5 pixels
    // per CSS pixel (this page is at 2).
    const canvas = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height, cssW: Module.canvas.clientWidth,
                                                cssH: Module.canvas.clientHeight, ratio: devicePixelRatio }));
    const ratio = Math.min(canvas.ratio, 1.5);
    checks.ok('the canvas draws at the screen\'s pixel ratio, at most 1.5',
              Math.abs(canvas.w - canvas.cssW * ratio) <= 1 && Math.abs(canvas.h - canvas.cssH * ratio) <= 1,
              `${canvas.w}x${canvas.h} pixels for ${canvas.cssW}x${canvas.cssH} CSS pixels at a ratio of ${canvas.ratio}`);

    // 1b. The privacy screen's link to the game's own notes opens one of the page's own files.
    {
      const own = await page.evaluate(() => Module.ccall('keyhouse_privacy_page', 'string', ['number'], [3]));
      const status = own.startsWith(url) ? await page.evaluate((a) => fetch(a).then((r) => r.status, () => 0), own) : 0;
      checks.ok('the privacy screen opens the game\'s own notes beside the page', status === 200, `${own}: ${status}`);
    }

    // 2. Play, then the first character: the game starts.
    await tap(0.5, PLAY_Y);
    await waitFrames(10);
    await shot('2-characters');
    await tap(CHARACTER_X, CHARACTER_Y);
    const game = await waitForScene('Game', 30000);
    checks.ok('Play and a character start the game', game, `the scene is "${await scene().catch(() => '')}"`);
    await waitFrames(30);
    // The sticks come up when the opening cut scene ends, in game time: a fast
    // frame rate gets there in more frames than a slow one. Until then the
    // camera moves by itself and the sticks take no touch.
    const sticksBy = Date.now() + 30000;
    let sticks = 0;
    while (!(sticks = await page.evaluate(() => Module.ccall('keyhouse_sticks_shown', 'number', [], []))) && Date.now() < sticksBy)
      await page.waitForTimeout(100);
    checks.ok('the joysticks come up after the opening cut scene', sticks === 1);
    await waitFrames(10);
    const before = await shot('3-game');
    checks.ok('the house is drawn (not a blank canvas)', distinctColours(before) > 8, `${distinctColours(before)} colours`);

    // 3. A touch drag on the left joystick walks the player: the view moves.
    const stick = at(0.2, 0.82);
    await touch('touchStart', stick);
    for (let i = 1; i <= 8; ++i) {
      await touch('touchMove', { x: stick.x, y: stick.y - i * 6 });
      await page.waitForTimeout(16);
    }
    await waitFrames(60);
    const during = await shot('4-walking');
    await touch('touchEnd', stick);
    const moved = changedFraction(before, during, 0.18, 0.5);
    checks.ok('a touch drag on the left joystick moves the view', moved > 0.02, `${(moved * 100).toFixed(1)} % of the pixels changed`);

    // 3b. Two thumbs at once, as on a phone: the left stick walks while the right
    // one turns; lifting the walking thumb keeps the turning one.
    {
      const walk = at(0.26, 0.83), turn = at(0.74, 0.83);
      const player = async () => {
        const [x, y, z, yaw, move, rotate] = (await page.evaluate(() => Module.ccall('keyhouse_player', 'string', [], []))).split(' ').map(Number);
        return { x, z, yaw, move, rotate };
      };
      const walked = (a, b) => Math.hypot(b.x - a.x, b.z - a.z);
      const turned = (a, b) => Math.abs(((b.yaw - a.yaw + 540) % 360) - 180);
      const points = (...ps) => ps.map(([p, id]) => ({ x: p.x, y: p.y, id }));
      const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
      const p0 = await player();
      const view0 = await shot('4b-two-thumbs-before');
      await send('touchStart', points([walk, 11]));
      await send('touchStart', points([walk, 11], [turn, 12]));
      let w = walk, r = turn;
      for (let i = 1; i <= 8; ++i) {
        w = { x: walk.x, y: walk.y - i * 6 };
        r = { x: turn.x + i * 6, y: turn.y };
        await send('touchMove', points([w, 11], [r, 12]));
        await page.waitForTimeout(16);
      }
      await waitFrames(30);
      const p1 = await player();
      const view1 = await shot('4b-two-thumbs');
      checks.ok('two thumbs hold both joysticks at once', p1.move === 1 && p1.rotate === 1, `move ${p1.move}, rotate ${p1.rotate}`);
      checks.ok('with two thumbs the player walks and the view turns at once',
        walked(p0, p1) > 0.05 && turned(p0, p1) > 5 && changedFraction(view0, view1, 0.18, 0.5) > 0.02,
        `walked ${walked(p0, p1).toFixed(2)} m, turned ${turned(p0, p1).toFixed(1)} degrees, ` +
        `${(changedFraction(view0, view1, 0.18, 0.5) * 100).toFixed(1)} % of the view changed`);

      await send('touchEnd', points([w, 11]));  // the walking thumb lifts (a touchEnd names the points that lift)
      // The body coasts a moment after its stick lets go; the walk is measured
      // once it has had a few frames and half a second to come to rest.
      await waitFrames(3);
      await page.waitForTimeout(500);
      const p2 = await player();
      await waitFrames(20);
      const p3 = await player();
      await shot('4c-one-thumb');
      checks.ok('lifting the walking thumb keeps the other turning',
        p3.move === 0 && p3.rotate === 1 && turned(p2, p3) > 2 && walked(p2, p3) < 0.05,
        `move ${p3.move}, rotate ${p3.rotate}, turned ${turned(p2, p3).toFixed(1)} degrees, walked ${walked(p2, p3).toFixed(2)} m`);
      await send('touchEnd', []);
      await waitFrames(3);
      const p4 = await player();
      console.log(`  two thumbs: walked ${walked(p0, p1).toFixed(2)} m and turned ${turned(p0, p1).toFixed(1)} degrees; ` +
        `one thumb: turned ${turned(p2, p3).toFixed(1)} degrees, walked ${walked(p2, p3).toFixed(2)} m`);
      checks.ok('lifting the last thumb lets go of both joysticks', p4.move === 0 && p4.rotate === 0, `move ${p4.move}, rotate ${p4.rotate}`);
    }

    // 4. Progress stored before a reload is there after it (IndexedDB), under
    // the game's own key, and the game opens at it.
    const prefGet = (key, fallback) => page.evaluate(([k, d]) => Module.ccall('keyhouse_pref_get', 'number', ['string', 'number'], [k, d]), [key, fallback]);
    const stored = await prefGet('currentLevelId', 0);
    const next = stored + 1;
    const flushedBefore = await page.evaluate(() => Module.keyhouseDurable.flushed);
    await page.evaluate((v) => Module.ccall('keyhouse_pref_set', null, ['string', 'number'], ['currentLevelId', v]), next);
    await page.waitForFunction((n) => Module.keyhouseDurable.flushed > n && !Module.keyhouseDurable.busy, flushedBefore, { timeout: 10000 });
    logLines.length = 0;
    await page.reload();
    await waitForScene('Menu', 30000);
    const after = await prefGet('currentLevelId', -1);
    checks.ok('a reload keeps the stored level', after === next, `stored ${next}, read back ${after}`);
    await waitFrames(10);
    await tap(0.5, PLAY_Y);
    await waitFrames(10);
    await tap(CHARACTER_X, CHARACTER_Y);
    const reopened = await waitForScene('Game', 30000);
    await waitFrames(5);
    const playing = await page.evaluate(() => Module.ccall('keyhouse_level', 'number', [], []));
    checks.ok('after a reload the game opens at the stored level', reopened && playing === next,
              `the scene is "${await scene().catch(() => '')}", playing level ${playing}, stored ${next}`);
    await waitFrames(10);
    await shot('5-after-reload');

    checks.ok('no console errors', problems.length === 0, problems.slice(0, 5).join(' | '));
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

// Where the menu's buttons sit, as fractions of the canvas (from its top-left).
// The menu is laid out on a 720x1280 portrait reference: Play sits 90 below the
// middle, the middle one of the three faces 60 above it.
const PLAY_Y = 0.5 + 90 / 1280;
const CHARACTER_X = 0.5;
const CHARACTER_Y = 0.5 - 60 / 1280;

main().catch((e) => {
  console.error(e);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
