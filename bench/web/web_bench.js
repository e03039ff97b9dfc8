// Size and speed of the web build, on this machine:
//   - the transfer, each file gzipped (level 9) as a server would send it;
//   - the time from navigation to the first frame drawn, in headless chromium;
//   - frames per second in the house (software WebGL, SwiftShader): the median
//     of three visits of 5 s.
// It prints the load average with them: the figures move with the machine.
//
//   NODE_PATH=~/.cache/keyhouse-web/prefix/node/node_modules node bench/web/web_bench.js [build/web/app]
//
// Aims: at most 2 MB gzipped, the first frame within 1.5 s.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch } = require('../../web/browser_support.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/app'));
const browserPath = process.env.KEYHOUSE_CHROMIUM || '/usr/bin/chromium';
const VIEW = { width: 360, height: 640 };
const RUNS = 3;        // page loads timed to the first frame
const FPS_RUNS = 3;    // house visits of FPS_SECONDS each
const FPS_SECONDS = 5;

function transfer() {
  let raw = 0, gz = 0;
  const rows = [];
  for (const name of ['index.html', 'keyhouse.js', 'keyhouse.wasm', 'keyhouse.data']) {
    const data = fs.readFileSync(path.join(root, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += packed;
    rows.push(`  ${name.padEnd(14)} ${(data.length / 1e6).toFixed(2).padStart(6)} MB  gzipped ${(packed / 1e6).toFixed(2).padStart(6)} MB`);
  }
  return { raw, gz, rows };
}

async function firstFrame(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.keyhouseFrames >= 1, null, { timeout: 60000, polling: 5 });
  const ms = await page.evaluate(() => performance.now());
  await page.close();
  return ms;
}

// Frames per second in the house, and the canvas it drew into.
async function houseFps(context, url) {
  const page = await context.newPage();
  await page.goto(url + '?scene=Game');
  await page.waitForFunction(() => window.Module && Module.keyhouseFrames >= 30, null, { timeout: 60000 });
  const start = await page.evaluate(() => [Module.keyhouseFrames, performance.now()]);
  await page.waitForTimeout(FPS_SECONDS * 1000);
  const end = await page.evaluate(() => [Module.keyhouseFrames, performance.now()]);
  const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  await page.close();
  return { fps: ((end[0] - start[0]) * 1000) / (end[1] - start[1]), canvas };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const load = () => os.loadavg().map((x) => x.toFixed(1)).join(' ');

async function main() {
  const t = transfer();
  console.log(`machine: ${os.cpus().length} cores, load average ${load()} (1, 5, 15 min)`);
  console.log('transfer (each file gzipped -9):');
  t.rows.forEach((r) => console.log(r));
  console.log(`  total          ${(t.raw / 1e6).toFixed(2).padStart(6)} MB  gzipped ${(t.gz / 1e6).toFixed(2).padStart(6)} MB (aim: 2 MB)`);

  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { context, profile } = await launch(browserPath, VIEW);
  try {
    const times = [];
    for (let i = 0; i < RUNS; ++i) times.push(await firstFrame(context, url));
    console.log(`time to first frame: median ${(median(times) / 1000).toFixed(2)} s of ${RUNS} loads ` +
                `(${times.map((x) => (x / 1000).toFixed(2)).join(', ')}; aim: 1.5 s)`);
    const visits = [];
    for (let i = 0; i < FPS_RUNS; ++i) visits.push(await houseFps(context, url));
    const rates = visits.map((v) => v.fps);
    console.log(`frames per second in the house: median ${median(rates).toFixed(1)} of ${FPS_RUNS} visits of ${FPS_SECONDS} s ` +
                `(${rates.map((x) => x.toFixed(1)).join(', ')}; SwiftShader, canvas ${visits[0].canvas}, ` +
                `page ${VIEW.width}x${VIEW.height} at 2 device pixels per point)`);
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
