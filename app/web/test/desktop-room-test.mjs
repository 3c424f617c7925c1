// The web build and the desktop build in one room, through the relay on this machine:
// stovenic-server on 127.0.0.1 (a free port) serving the web build, a headless Chromium page
// that makes a room of two with "Play with friends" (the page's robot on its chef 1), and the
// desktop window under a virtual X display that joins by the link the page shows, its bot on
// chef 2. The desktop plays a bounded number of frames and leaves; its state hash then must be
// the one the page sent for the same frame, and the relay, comparing the two every second, must
// not have ended the room before.
//
//   node desktop-room-test.mjs SERVER DESKTOP SITE
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { launchBrowser, queryGame, sleep } from './browser.mjs';

const [server, desktop, site] = process.argv.slice(2);
if (!server || !desktop || !site) {
  console.error('usage: node desktop-room-test.mjs SERVER DESKTOP SITE');
  process.exit(2);
}
const seconds = 10;
const frames = seconds * 60;

// A child process whose output lines are kept.
function start(command, args, env = process.env, detached = false) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], env, detached });
  const lines = [];
  const errors = [];
  readline.createInterface({ input: child.stdout }).on('line', (l) => lines.push(l));
  readline.createInterface({ input: child.stderr }).on('line', (l) => errors.push(l));
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  return { child, lines, errors, exited };
}

async function waitFor(what, read, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (test(value)) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(value)}`);
    await sleep(40);
  }
}

async function run() {
  const relay = start(server, ['--port', '0', '--bind', '127.0.0.1', '--site', site]);
  const listening = await waitFor('the relay', () => relay.lines.find((l) => l.includes('listening on')),
                                  (l) => l !== undefined, 15000);
  const origin = `http://127.0.0.1:${Number(listening.split(':').pop())}`;
  const browser = await launchBrowser({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 1 });
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'stovenic-desktop-room-'));
  let desk = null;
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    const problems = [];
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    const hashes = new Map(); // frame -> hash, as the page sent them
    const online = async () => {
      const state = await queryGame(page);
      const o = state && state.online;
      if (o && o.hashFrame > 0) hashes.set(o.hashFrame, o.hash);
      return o || {};
    };

    await page.goto(origin + '/');
    await waitFor('the main menu', online, (o) => o.menu, 30000);
    await page.evaluate(() => Module._stovenicRobotPlaysInRoom(1));
    await page.click('#friends-button');
    await page.click('#online-count button[data-players="2"]');
    await page.click('#online-actions button:text("Make a room")');
    const made = await waitFor('the page\'s room', online, (o) => o.phase === 'waiting' && o.code, 30000);
    const link = await page.textContent('#online-link');
    assert.equal(link, `${origin}/room/${made.code}`);

    // The desktop opens the link the page shows.
    desk = start('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', desktop, '--width', '640', '--height', '360',
                                '--room', link, '--bot', '--seconds', String(seconds), '--summary'],
                 { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', XDG_CONFIG_HOME: home }, true);
    await waitFor('the start on the page', online, (o) => o.phase !== 'waiting', 60000);
    const started = await online();
    assert.equal(started.phase, 'playing', `the page's room: ${started.failure}`);
    console.log(`  room ${made.code}: the page and the desktop started together`);

    // The page's hashes are read as it sends them, while the desktop plays its frames.
    let code = null;
    desk.exited.then((c) => { code = c; });
    const end = Date.now() + 180000;
    while (code === null && Date.now() < end) {
      await online();
      await sleep(40);
    }
    assert.equal(code, 0, `the desktop (null: still running after 180 s): ${desk.errors.slice(-5).join(' | ')}`);
    const summary = JSON.parse(desk.lines.find((l) => l.startsWith('{')));
    assert.equal(summary.seat, 2);
    assert.equal(summary.frames, frames);
    await waitFor(`the page's hash of frame ${frames}`, online,
                  (o) => hashes.has(frames) || o.phase !== 'playing', 60000);
    assert.equal(hashes.get(frames), summary.state_hash, 'the desktop ends where the page was at that frame');
    console.log(`  ${hashes.size} state hashes sent by the page, the one of frame ${frames} the desktop's: ${summary.state_hash}`);
    assert.deepEqual(problems, []);
  } finally {
    // The virtual display and the window it runs, all at once.
    if (desk && desk.child.exitCode === null) process.kill(-desk.child.pid);
    await browser.close();
    relay.child.kill();
    fs.rmSync(home, { recursive: true, force: true });
  }
}

run().then(
  () => console.log('desktop room test passed'),
  (e) => {
    console.error(e);
    process.exit(1);
  },
);
