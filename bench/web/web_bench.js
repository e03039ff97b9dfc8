// Size and speed of the web build, on this machine:
//   - the transfer, each file gzipped (level 9) as a server would send it;
//   - the time from navigation to the first frame drawn, in headless chromium;
//   - frames per second in the house (software WebGL, SwiftShader), over 5 s.
//
//   NODE_PATH=~/.cache/keyhouse-web/prefix/node/node_modules node bench/web/web_bench.js [build/web/app]
//
// Aims: at most 2 MB gzipped, the first frame within 1.5 s.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch } = require('../../web/browser_support.js');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web/app'));
const browserPath = process.env.KEYHOUSE_CHROMIUM || '/usr/bin/chromium';
const VIEW = { width: 360, height: 640 };
const RUNS = 3;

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

async function houseFps(context, url) {
  const page = await context.newPage();
  await page.goto(url + '?scene=Game');
  await page.waitForFunction(() => window.Module && Module.keyhouseFrames >= 30, null, { timeout: 60000 });
  const start = await page.evaluate(() => [Module.keyhouseFrames, performance.now()]);
  await page.waitForTimeout(5000);
  const end = await page.evaluate(() => [Module.keyhouseFrames, performance.now()]);
  await page.close();
  return ((end[0] - start[0]) * 1000) / (end[1] - start[1]);
}

async function main() {
  const t = transfer();
  console.log('transfer:');
  t.rows.forEach((r) => console.log(r));
  console.log(`  total          ${(t.raw / 1e6).toFixed(2).padStart(6)} MB  gzipped ${(t.gz / 1e6).toFixed(2).padStart(6)} MB (aim: 2 MB)`);

  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const { context, profile } = await launch(browserPath, VIEW);
  try {
    const times = [];
    for (let i = 0; i < RUNS; ++i) times.push(await firstFrame(context, url));
    times.sort((a, b) => a - b);
    console.log(`first frame: median ${(times[Math.floor(RUNS / 2)] / 1000).toFixed(2)} s of ${RUNS} loads ` +
                `(${times.map((x) => (x / 1000).toFixed(2)).join(', ')}; aim: 1.5 s)`);
    console.log(`house: ${(await houseFps(context, url)).toFixed(1)} frames per second (SwiftShader)`);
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
