// Size and speed of the web build as a phone gets it, served by scripts/serve-web:
//   - the bytes on the wire for a first visit (what the browser received,
//     headers and all, in the encoding the server chose), file by file;
//   - the time from navigation to the first frame drawn, on an emulated 4G
//     link (9 Mbit/s, 60 ms) with the CPU slowed 4 times, and on loopback;
//   - the start with the network off, from the service worker's cache, after
//     one visit;
//   - frames per second during play at 390x844 CSS pixels, 3 device pixels
//     each (software WebGL, SwiftShader), while the automatic player walks the
//     house after the opening cut scene: the median of three visits of 8 s;
//     then with chromium's own 60 fps limit off (--disable-frame-rate-limit)
//     and the game's frame-rate cap lifted (for builds with the page hook), to
//     see what the page can do past the display's rate, once with the game's
//     settings and once with the 3D view kept at full size (the preference
//     resolutionAuto = 0). Each line gives the mean frame time, the time the
//     page's frame callback takes (the game's own work; the rest of a frame
//     is the GPU process drawing and the compositor), and the pixels a second
//     of the canvas and of the 3D view.
// It prints the load average with them: the figures move with the machine.
// Each first visit is cold: a new browser profile (no cache, no service
// worker, no compiled code kept from an earlier visit: a second visit in the
// same profile starts the WebAssembly about 0.2 s sooner on the emulated phone).
//
//   NODE_PATH=~/.cache/keyhouse-web/prefix/node/node_modules node bench/web/web_bench.js [build/web/app] [--play]
//
// --play measures the frame rate during play only (about 3 minutes less).
//
// Aims: at most 1.3 MB on the wire, the first frame within 1.5 s on the emulated link.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch } = require('../../web/browser_support.js');

const cliArgs = process.argv.slice(2);
const playOnly = cliArgs.includes('--play');
const root = path.resolve(cliArgs.find((a) => !a.startsWith('--')) || path.join(__dirname, '../../build/web/app'));
const browserPath = process.env.KEYHOUSE_CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844 };
const PHONE_SCALE = 3;
const RUNS = 3;        // page loads timed to the first frame, each way
const FPS_RUNS = 3;    // visits of FPS_SECONDS of play each
const FPS_SECONDS = 8;
// Chromium's frame rate past the display's 60 Hz (checked on a page that only
// clears a WebGL canvas: about 1,500 frames a second with it, 60 without).
const UNCAPPED = ['--disable-frame-rate-limit'];
// The emulated link and phone.
const LINK = { offline: false, latency: 60, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) };
const CPU_SLOWDOWN = 4;

// Notes the moment the game's first frame is counted (checked on every display
// frame, before the page's own callbacks run), for builds that do not say it.
function watchFirstFrame() {
  const look = () => {
    if (window.Module && Module.keyhouseFrames >= 1) window.keyhouseFirstFrame = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// One visit of a new page: the time to the first frame, and the bytes that
// came over the network, per file.
async function visit(context, url, { throttled, cold }) {
  const page = await context.newPage();
  await page.addInitScript(watchFirstFrame);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (cold) {
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
  }
  if (throttled) {
    await cdp.send('Network.emulateNetworkConditions', LINK);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  }
  const requests = new Map();
  cdp.on('Network.responseReceived', (e) => {
    const encoding = Object.entries(e.response.headers).find(([k]) => k.toLowerCase() === 'content-encoding');
    requests.set(e.requestId, { url: e.response.url, encoding: encoding ? encoding[1] : 'identity', bytes: 0,
                                fromWorker: !!e.response.fromServiceWorker });
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = requests.get(e.requestId);
    if (r) r.bytes = e.encodedDataLength;
  });
  await page.goto(url);
  await page.waitForFunction(() => window.keyhouseFirstFrame > 0, null, { timeout: 120000 });
  const ms = await page.evaluate(() => window.keyhouseFirstFrame);
  await page.waitForTimeout(300);  // the last loadingFinished events
  await page.close();
  return { ms, files: [...requests.values()] };
}

// Times each display-frame callback of the page (the game's frame runs in one).
function timeFrameCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.keyhouseCallbackMs = 0;
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    try {
      callback(t);
    } finally {
      window.keyhouseCallbackMs += performance.now() - start;
    }
  });
}

// Frames per second during play: the automatic player (?autoplay) walks the
// house from the first level's start once the opening cut scene has handed
// over (both sticks on screen), opening doors and drawers on its way. Frames
// are counted over FPS_SECONDS after a settling second; the page is sampled
// once a second for the metres walked and the share of the pixels the 3D view
// is drawn at (the game lowers it on its own while frames run long).
// `uncapped` lifts the game's frame-rate cap where the build has the hook.
async function playFps(context, url, { uncapped = false } = {}) {
  const page = await context.newPage();
  await page.addInitScript(timeFrameCallbacks);
  await page.goto(url + '?autoplay');
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.ccall('keyhouse_sticks_shown', 'number', [], []) === 1,
                             null, { timeout: 120000, polling: 200 });
  const capLifted = !uncapped ? null : await page.evaluate(() => {
    try {
      Module.ccall('keyhouse_frame_rate_cap', null, ['number'], [0]);
      return true;
    } catch (e) {
      return false;  // a build without the hook keeps its cap
    }
  });
  await page.waitForTimeout(1000);
  const sample = () => page.evaluate(() => {
    const pose = Module.ccall('keyhouse_player', 'string', [], []).split(' ').map(Number);
    let scale = NaN;
    try { scale = Module.ccall('keyhouse_draw_scale', 'number', [], []); } catch (e) { /* a build without the hook */ }
    return { frames: Module.keyhouseFrames, at: performance.now(), x: pose[0], z: pose[2], scale,
             callbackMs: window.keyhouseCallbackMs, scene: Module.ccall('keyhouse_scene', 'string', [], []) };
  });
  const samples = [await sample()];
  for (let i = 0; i < FPS_SECONDS; ++i) {
    await page.waitForTimeout(1000);
    samples.push(await sample());
  }
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await page.close();
  const first = samples[0], last = samples[samples.length - 1];
  const frames = last.frames - first.frames;
  let walked = 0;
  for (let i = 1; i < samples.length; ++i)
    walked += Math.hypot(samples[i].x - samples[i - 1].x, samples[i].z - samples[i - 1].z) || 0;
  const scales = samples.map((s) => s.scale).filter((s) => !Number.isNaN(s));
  const viewShare = scales.length ? scales.reduce((n, s) => n + s * s, 0) / scales.length : 1;
  const fps = (frames * 1000) / (last.at - first.at);
  return { fps, frameMs: (last.at - first.at) / frames, callbackMs: (last.callbackMs - first.callbackMs) / frames,
           canvas: `${canvas[0]}x${canvas[1]}`, canvasPixelsPerSecond: canvas[0] * canvas[1] * fps,
           viewPixelsPerSecond: canvas[0] * canvas[1] * viewShare * fps, capLifted, walked,
           scales: scales.length ? [Math.min(...scales), Math.max(...scales)] : null,
           inPlay: samples.every((s) => s.scene === 'Game') };
}

// FPS_RUNS visits of play in a browser of their own; `fullSize` keeps the 3D
// view at the screen's size (the preference set on a first page, kept in the
// profile's IndexedDB for the visits after it).
async function playVisits(url, { uncapped = false, fullSize = false } = {}) {
  const { context, profile } = await launch(browserPath, PHONE, PHONE_SCALE, uncapped ? UNCAPPED : []);
  try {
    if (fullSize) {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000, polling: 200 });
      await page.evaluate(() => Module.ccall('keyhouse_pref_set', null, ['string', 'number'], ['resolutionAuto', 0]));
      await page.waitForFunction(() => Module.keyhouseDurable.flushed > 0 && !Module.keyhouseDurable.busy, null,
                                 { timeout: 30000, polling: 100 });
      await page.close();
    }
    const visits = [];
    for (let i = 0; i < FPS_RUNS; ++i) visits.push(await playFps(context, url, { uncapped }));
    return visits;
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function printPlay(title, visits) {
  const rates = visits.map((v) => v.fps);
  const mid = visits.find((v) => v.fps === median(rates));
  const scales = visits.map((v) => v.scales).filter(Boolean);
  const drawn = scales.length
    ? `3D view drawn at ${Math.min(...scales.map((s) => s[0])).toFixed(3)}-${Math.max(...scales.map((s) => s[1])).toFixed(3)} of the pixels per side`
    : '3D view scale not reported by this build';
  console.log(`${title}: median ${median(rates).toFixed(1)} of ${FPS_RUNS} visits of ${FPS_SECONDS} s ` +
              `(${rates.map((x) => x.toFixed(1)).join(', ')}; SwiftShader, canvas ${visits[0].canvas}, ` +
              `page ${PHONE.width}x${PHONE.height} at ${PHONE_SCALE} device pixels per point)`);
  console.log(`  that visit: frame ${mid.frameMs.toFixed(1)} ms, of which the page's frame callback ${mid.callbackMs.toFixed(2)} ms; ` +
              `${(mid.canvasPixelsPerSecond / 1e6).toFixed(1)} M canvas pixels/s, ${(mid.viewPixelsPerSecond / 1e6).toFixed(1)} M 3D-view pixels/s` +
              (visits.some((v) => v.capLifted === false) ? '; the game kept its own frame-rate cap (no page hook to lift it)' : ''));
  console.log(`  the automatic player walked ${visits.map((v) => v.walked.toFixed(1)).join(', ')} m; ${drawn}` +
              (visits.every((v) => v.inPlay) ? '' : '; LEFT THE GAME SCENE during a visit'));
}

// A second start with the network off, in a profile of its own: the first
// visit installs the service worker, the second comes from its cache.
async function offlineStart(url) {
  const { context, profile } = await launch(browserPath, PHONE, PHONE_SCALE);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    const worker = await page.evaluate(() => !!navigator.serviceWorker).catch(() => false);
    const ready = worker && await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 })
      .then(() => true, () => false);
    if (!ready) return null;
    await page.close();
    await context.setOffline(true);
    const v = await visit(context, url, { throttled: false, cold: false });
    return { ms: v.ms, network: v.files.filter((f) => !f.fromWorker).reduce((n, f) => n + f.bytes, 0),
             fromWorker: v.files.filter((f) => f.fromWorker).length };
  } catch (e) {
    return { error: String(e).split('\n')[0] };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function measurePlay(url) {
  printPlay('frames per second during play', await playVisits(url));
  printPlay('frames per second during play, uncapped', await playVisits(url, { uncapped: true }));
  printPlay('frames per second during play, uncapped, 3D view at full size',
            await playVisits(url, { uncapped: true, fullSize: true }));
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const load = () => os.loadavg().map((x) => x.toFixed(1)).join(' ');
const seconds = (ms) => (ms / 1000).toFixed(2);

async function main() {
  console.log(`machine: ${os.cpus().length} cores, load average ${load()} (1, 5, 15 min); build ${root}`);
  const server = await serve(root);
  const { url } = server;
  const { context, profile } = await launch(browserPath, PHONE, PHONE_SCALE);
  try {
    if (playOnly) {
      await measurePlay(url);
      console.log(`machine afterwards: load average ${load()}`);
      return;
    }
    const slow = [], fast = [];
    let files = [];
    const coldVisit = async (throttled) => {
      const fresh = await launch(browserPath, PHONE, PHONE_SCALE);
      try {
        return await visit(fresh.context, url, { throttled, cold: true });
      } finally {
        await fresh.context.close();
        fs.rmSync(fresh.profile, { recursive: true, force: true });
      }
    };
    for (let i = 0; i < RUNS; ++i) {
      const v = await coldVisit(true);
      slow.push(v.ms);
      files = v.files;
    }
    for (let i = 0; i < RUNS; ++i) fast.push((await coldVisit(false)).ms);
    // The same page again in the profile of the last visit: its compiled code kept.
    await visit(context, url, { throttled: true, cold: true });
    const again = (await visit(context, url, { throttled: true, cold: true })).ms;

    console.log('on the wire (first visit, as served):');
    let total = 0;
    for (const f of files.sort((a, b) => b.bytes - a.bytes)) {
      total += f.bytes;
      console.log(`  ${new URL(f.url).pathname.padEnd(24)} ${(f.bytes / 1e6).toFixed(3).padStart(7)} MB  ${f.encoding}`);
    }
    console.log(`  total                    ${(total / 1e6).toFixed(3).padStart(7)} MB in ${files.length} answers (aim: 1.3 MB)`);
    console.log(`first frame, 4G (9 Mbit/s, 60 ms) and CPU / ${CPU_SLOWDOWN}: median ${seconds(median(slow))} s of ${RUNS} ` +
                `(${slow.map(seconds).join(', ')}; aim: 1.5 s)`);
    console.log(`first frame, loopback: median ${seconds(median(fast))} s of ${RUNS} (${fast.map(seconds).join(', ')})`);
    console.log(`first frame, 4G and CPU / ${CPU_SLOWDOWN}, the page again in the same profile (no HTTP cache, ` +
                `the browser's compiled code kept): ${seconds(again)} s`);

    const off = await offlineStart(url);
    if (!off) console.log('offline start: no service worker took the page; with the network off the page does not load');
    else if (off.error) console.log(`offline start: failed (${off.error})`);
    else console.log(`offline start (network off, second visit): first frame ${seconds(off.ms)} s, ` +
                     `${off.fromWorker} answers from the service worker, ${off.network} bytes from the network`);

    await measurePlay(url);
    console.log(`machine afterwards: load average ${load()}`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
