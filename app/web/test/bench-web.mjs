// Measures web builds in the browser test's phone setup: a headless Chromium at 844x390 CSS
// pixels, pixel ratio 2, drawing with its software rasteriser. For each build (a URL): how long
// after the page's load event (and after the navigation's start) the game's first frame comes,
// the median of several first visits made in turn with the other builds, and the frames a
// second while the level is played (after a few seconds to settle). Prints one JSON line per
// build.
//
//   node bench-web.mjs URL [URL...]
//   CHROMIUM=/path/to/chromium   the browser (default: chromium on PATH)
//   STOVENIC_BENCH_SECONDS=n     how long the frame rate is counted (default 8)
//   STOVENIC_BENCH_STARTS=n      first visits per build for the start figures (default 7)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const urls = process.argv.slice(2);
if (urls.length === 0) {
  console.error('usage: node bench-web.mjs URL [URL...]');
  process.exit(2);
}
const phone = { width: 844, height: 390, scale: 2 };
const countSeconds = Number(process.env.STOVENIC_BENCH_SECONDS || 8);
const settleSeconds = 6;
const starts = Number(process.env.STOVENIC_BENCH_STARTS || 7);

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page before its own scripts: notes the load event and the end of the first
// animation frame after the game's program has started (its main loop's first frame), and on
// the way when the program was instantiated, when its runtime was ready (static data, packed
// files) and when that first frame began (the program's own start done).
function watchFirstFrame() {
  const b = (window.__bench = { load: null, firstFrame: null, instantiated: null, runtime: null, frameStart: null });
  const now = () => performance.now();
  addEventListener('load', () => { b.load = now(); });
  const instantiate = WebAssembly.instantiate.bind(WebAssembly);
  WebAssembly.instantiate = (...args) => instantiate(...args).then((r) => { b.instantiated ??= now(); return r; });
  if (WebAssembly.instantiateStreaming) {
    const streaming = WebAssembly.instantiateStreaming.bind(WebAssembly);
    WebAssembly.instantiateStreaming = (...args) => streaming(...args).then((r) => { b.instantiated ??= now(); return r; });
  }
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      const ready = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function (...args) { b.runtime ??= now(); return ready && ready.apply(this, args); };
    },
  });
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const running = window.Module && window.Module.calledRun;
    if (running) b.frameStart ??= now();
    callback(time);
    if (running && b.firstFrame === null) b.firstFrame = now();
  });
}

async function waitFor(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await page.evaluate(() => (window.stovenicQuery ? window.stovenicQuery() : null));
    if (state && test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out; last state: ${JSON.stringify(state)}`);
    await sleep(50);
  }
}

const phoneContext = {
  viewport: { width: phone.width, height: phone.height },
  deviceScaleFactor: phone.scale,
  isMobile: true,
  hasTouch: true,
};

// One first visit: a context of its own (no cache, no service worker from an earlier visit).
async function measureStart(browser, url) {
  const context = await browser.newContext({ ...phoneContext, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    await page.addInitScript(watchFirstFrame);
    await page.goto(url);
    const end = Date.now() + 60000;
    for (;;) {
      const b = await page.evaluate(() => window.__bench);
      if (b.load !== null && b.firstFrame !== null) {
        return {
          afterLoad: b.firstFrame - b.load,
          afterNavigation: b.firstFrame,
          stages: {
            instantiated: b.instantiated - b.load,
            runtime: b.runtime - b.instantiated,
            program: b.frameStart - b.runtime,
            frame: b.firstFrame - b.frameStart,
          },
        };
      }
      if (Date.now() > end) throw new Error(`no first frame from ${url}`);
      await sleep(50);
    }
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return Math.round(sorted[Math.floor(sorted.length / 2)]);
};

async function measure(context, url, visits) {
  const page = await context.newPage();
  await page.goto(url);
  await waitFor(page, (s) => s.scene === 'Kitchen' && s.menu && s.menu.initial, 60000);
  await page.touchscreen.tap(phone.width / 2, phone.height / 2);
  // The tap opens the level select (in builds that have one): the first kitchen is played.
  const first = (s) => s.buttons && s.buttons.find((b) => b.name === 'Level1' && b.interactable);
  const next = await waitFor(page, (s) => s.levelRunning || first(s), 20000);
  if (!next.levelRunning) {
    const b = first(next);
    await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  await waitFor(page, (s) => s.levelRunning, 20000);
  await sleep(settleSeconds * 1000);
  const fps = await page.evaluate((seconds) => new Promise((resolve) => {
    let frames = 0;
    const t0 = performance.now();
    const tick = () => {
      frames += 1;
      const elapsed = performance.now() - t0;
      if (elapsed < seconds * 1000) requestAnimationFrame(tick);
      else resolve(frames / (elapsed / 1000));
    };
    requestAnimationFrame(tick);
  }), countSeconds);
  const state = await page.evaluate(() => window.stovenicQuery());
  await page.close();
  return {
    url,
    firstFrameAfterLoadMs: median(visits.map((v) => v.afterLoad)),
    firstFrameAfterNavigationMs: median(visits.map((v) => v.afterNavigation)),
    firstFrameAfterLoadAllMs: visits.map((v) => Math.round(v.afterLoad)),
    // Where the start goes, each the median over the visits.
    stagesMs: Object.fromEntries(Object.keys(visits[0].stages).map((k) => [k, median(visits.map((v) => v.stages[k]))])),
    starts: visits.length,
    fps: Math.round(fps * 10) / 10,
    pixelRatio: state.canvas.pixelRatio,
    canvas: `${state.canvas.width}x${state.canvas.height}`,
  };
}

async function run() {
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const options = {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
    chromiumSandbox: !isRoot,
  };
  // The start: first visits, the builds taking turns so that a busy moment of the machine falls
  // on all of them alike.
  const visits = urls.map(() => []);
  const browser = await chromium.launch(options);
  try {
    for (let i = 0; i < starts; ++i) {
      for (const [k, url] of urls.entries()) visits[k].push(await measureStart(browser, url));
    }
  } finally {
    await browser.close();
  }
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'stovenic-bench-'));
  const context = await chromium.launchPersistentContext(userDataDir, { ...options, ...phoneContext });
  try {
    for (const [k, url] of urls.entries()) console.log(JSON.stringify(await measure(context, url, visits[k])));
  } finally {
    await context.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

run().catch((e) => {
  console.error(e);
  process.exit(1);
});
