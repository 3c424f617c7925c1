// Plays across devices through the relay on this machine: stovenic-server on 127.0.0.1 (a free
// port) serving the web build, one native simulator that makes a room of three, and two headless
// Chromium pages that join it by the room link. The simulator's bot plays chef 1; on the first
// page the robot plays chef 2 (through the page's own bot, its input sent like a player's), on
// the second the test plays chef 3 by touch (the touch controls are its seat's: the stick walks
// the chef to a crate, the pick-up button takes an ingredient), then holds arrow keys. The level
// is played for a bounded number of frames (the pages draw with the software renderer): every
// state hash the pages send, one per 60 frames, must equal the simulator's of the same frame, and the relay, which compares them
// too, must never end the room. Halfway the second page closes: the bot takes its chef over on
// the others at the frame the relay announces, and the game goes on in step to the simulator's
// last frame, whose hash (its summary's state_hash) the first page reaches too.
// Before that, the first page makes a room itself ("Play with friends": the link and its QR code)
// and leaves it, and a link to a room nobody made is refused with a clear message.
//
//   node online-test.mjs SERVER SIM SITE
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { chromium } from 'playwright-core';
import { chromiumPath, sleep } from './browser.mjs';
import { steer, Thumb, TouchPage } from './touch.mjs';

const [server, sim, site] = process.argv.slice(2);
if (!server || !sim || !site) {
  console.error('usage: node online-test.mjs SERVER SIM SITE');
  process.exit(2);
}
// Seconds of the level the room plays; the second page leaves after `leaveAt`.
const seconds = 40;
const leaveAt = 18;
const frames = seconds * 60;

const shots = process.env.STOVENIC_SHOTS || 'build/web-test';
fs.mkdirSync(shots, { recursive: true });

// A child process whose output lines are kept; `line(test)` waits for one.
function start(command, args) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const lines = [];
  const errors = [];
  readline.createInterface({ input: child.stdout }).on('line', (l) => lines.push(l));
  readline.createInterface({ input: child.stderr }).on('line', (l) => errors.push(l));
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  return {
    child, lines, errors, exited,
    async line(test, what, timeoutMs = 15000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const found = lines.find(test);
        if (found) return found;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${errors.join(' | ')}`);
        await sleep(50);
      }
    },
  };
}

class Page extends TouchPage {
  constructor(page, cdp, name) {
    super(page, cdp);
    this.name = name;
    this.hashes = new Map(); // frame -> hash, as this page sent them
    this.problems = [];
    page.on('pageerror', (e) => this.problems.push(`${name}: page error: ${e.message}`));
  }
  async query() {
    const state = await this.page.evaluate(() => (window.stovenicQuery ? window.stovenicQuery() : null));
    const online = state && state.online;
    if (online && online.hashFrame > 0) this.hashes.set(online.hashFrame, online.hash);
    return state;
  }
  async waitFor(what, test, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    let state = null;
    for (;;) {
      state = await this.query();
      if (state && test(state)) return state;
      if (Date.now() > end) throw new Error(`${this.name}: timed out waiting for ${what}; online: ${JSON.stringify(state && state.online)}`);
      await sleep(40);
    }
  }
  // The room's places as the page lists them. The list is redrawn on the frame after the game
  // hears of a change, so it may trail the state the query reports by a frame.
  async shown(read, expected, what, timeoutMs = 5000) {
    const end = Date.now() + timeoutMs;
    let now = await read();
    while (JSON.stringify(now) !== JSON.stringify(expected) && Date.now() < end) {
      await sleep(40);
      now = await read();
    }
    assert.deepEqual(now, expected, `${this.name}: ${what}`);
  }
  seatsShown(expected) {
    return this.shown(() => this.page.$$eval('#online-seats li', (items) => items.map((li) => li.textContent)),
                      expected, 'the places listed');
  }
  textShown(selector, expected) {
    return this.shown(() => this.page.textContent(selector), expected, selector);
  }
}

const distanceXZ = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

// Walks a chef by short pushes of the stick until it stands within `near` of a floor point: the
// room's input delay and a slow page make a long push overshoot.
async function nudgeTo(page, thumb, chef, target, near, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let state = await page.query();
  while (distanceXZ(chef(state).position, target) >= near) {
    if (Date.now() > end) throw new Error(`${page.name}: could not walk to ${target}: ${JSON.stringify(chef(state))}`);
    const p = chef(state).position;
    const d = [target[0] - p[0], target[2] - p[2]];
    // 5 units a second: a push of about two thirds of the way.
    await page.push(thumb, d, Math.min(400, Math.max(60, (Math.hypot(d[0], d[1]) / 5) * 1000 * 0.66)));
    // Until the chef stands still again (the room plays the push a few frames later).
    let before = chef(state).position;
    for (let i = 0; i < 25; ++i) {
      await sleep(60);
      state = await page.query();
      if (distanceXZ(chef(state).position, before) < 0.01) break;
      before = chef(state).position;
    }
  }
  return state;
}

// In the room's game the touch controls are the page's seat's: its buttons are those a shared game
// has (no switch, no pause), the stick walks chef 3 to a crate and the pick-up button takes what
// the crate gives. The stick's settings writer is off: the stored stick stays at rest.
async function playByTouch(page) {
  let state = await page.waitFor('the touch controls', (s) => s.controls.visible && s.controls.stick &&
                                 s.controls.buttons.length > 0, 30000);
  assert.deepEqual(state.controls.buttons.map((b) => b.operation).sort(),
                   ['DashForMob', 'HadlePickupForMob', 'HandleInteract'], 'the seat\'s buttons, no switch or pause');
  const thumb = new Thumb();
  thumb.restIn(state.controls.stick.zone);
  const chef = (s) => s.chefs[2];
  const start = chef(state).position;
  const crates = [...state.crates].sort((a, b) => distanceXZ(a.position, start) - distanceXZ(b.position, start));
  let facing = null;
  for (const crate of crates.slice(0, 3)) {
    const f = crate.forward;
    const front = [crate.position[0] + f[0] * 1.2, 0, crate.position[2] + f[2] * 1.2];
    try {
      await nudgeTo(page, thumb, chef, front, 0.35, 8000);
      state = await steer(page, thumb, `face ${crate.name}`, () => [-f[0], -f[2]],
                          (s) => chef(s).facing && chef(s).facing.name === crate.name, 3000);
      facing = crate;
      break;
    } catch (e) {
      console.log(`  (${crate.name} is out of reach: ${e.message.slice(0, 160)})`);
      state = await page.query();
    }
  }
  assert.ok(facing, 'chef 3 reached a crate by touch');
  assert.ok(distanceXZ(chef(state).position, start) > 0.5, 'chef 3 walked by touch');
  assert.deepEqual(state.settings, { h: 0, v: 0 }, 'the touch stick wrote nothing into the stored stick');
  const pickUp = state.controls.buttons.find((b) => b.operation === 'HadlePickupForMob');
  await page.tapRect(pickUp.rect);
  state = await page.waitFor('chef 3 to pick up by touch', (s) => chef(s).carrying, 5000);
  await page.page.screenshot({ path: path.join(shots, 'online-touch.png') });
  console.log(`  chef 3 walked to ${facing.name} by touch and picked up ${chef(state).carrying.name} ` +
              `at frame ${state.online.frame}`);
}

async function run() {
  const relay = start(server, ['--port', '0', '--bind', '127.0.0.1', '--site', site]);
  const port = Number((await relay.line((l) => l.includes('listening on'), 'the relay')).split(':').pop());
  const origin = `http://127.0.0.1:${port}`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run',
           // Both pages keep their frames going side by side.
           '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
           '--disable-backgrounding-occluded-windows'],
    chromiumSandbox: !(typeof process.getuid === 'function' && process.getuid() === 0),
  });
  let player = null;
  const pages = [];
  try {
    const open = async (name) => {
      const context = await browser.newContext({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 1,
                                                 hasTouch: true });
      const tab = await context.newPage();
      const page = new Page(tab, await context.newCDPSession(tab), name);
      pages.push(page);
      return page;
    };

    // Play with friends from the main menu: a room of two, its link and QR code, then leave.
    const first = await open('first page');
    await first.page.goto(origin + '/');
    await first.waitFor('the main menu', (s) => s.online.menu, 30000);
    await first.page.click('#friends-button');
    await first.page.click('#online-count button[data-players="2"]');
    await first.page.click('#online-actions button:text("Make a room")');
    const made = await first.waitFor('a room', (s) => s.online.phase === 'waiting' && s.online.taken[0]);
    assert.match(made.online.code, /^[0-9A-Z]{13}$/);
    assert.deepEqual(made.online.taken, [true, false], 'the maker is in, one place waits');
    await first.seatsShown(['Chef 1: you', 'Chef 2: waiting…']);
    await first.textShown('#online-link', `${origin}/room/${made.online.code}`);
    await first.page.waitForFunction(() => document.getElementById('online-qr').naturalWidth > 0);
    const qrSource = await first.page.evaluate(() => document.getElementById('online-qr').getAttribute('src'));
    assert.equal(qrSource, `/qr/${made.online.code}.svg?scheme=http`, 'the QR code names the scheme the page came by');
    const qr = await (await fetch(`${origin}${qrSource}`)).text();
    assert.match(qr, /^<svg/, 'the QR code is an image the page shows');
    await first.page.screenshot({ path: path.join(shots, 'online-room.png') });
    await first.page.click('#online-actions button:text("Leave")');
    await first.waitFor('the menu again', (s) => s.online.phase === 'idle' && s.online.menu);
    console.log(`  a room made and left: ${made.online.code}, link and QR code shown`);

    // A link to a room nobody made.
    const nowhere = await open('unknown room');
    await nowhere.page.goto(origin + '/room/0000000000000');
    const refused = await nowhere.waitFor('the refusal', (s) => s.online.phase === 'failed', 30000);
    assert.equal(refused.online.failure, 'There is no room with that code.');
    await nowhere.textShown('#online-text', 'There is no room with that code.');
    await nowhere.page.click('#online-actions button:text("Back to the menu")');
    await nowhere.waitFor('the menu', (s) => s.online.phase === 'idle' && s.online.menu);
    await nowhere.page.context().close();
    pages.pop();
    console.log('  an unknown room is refused in words');

    // The simulator makes a room of three; both pages join by its link.
    // The replay the simulator writes when the games go apart goes to a folder of this run's.
    const replay = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'stovenic-online-')), 'replay.script');
    player = start(sim, ['--connect', `ws://127.0.0.1:${port}/new`, '--players', '3', '--bot', '--bot-chef', '1',
                         '--hash', '--summary', '--seconds', String(seconds), '--replay', replay]);
    const code = (await player.line((l) => l.includes('EVENT RoomCreated'), 'the room')).split(' ').pop();
    const link = `${origin}/room/${code}`;
    await first.page.goto(link);
    await first.page.waitForFunction(() => window.Module && Module.ready);
    await first.page.evaluate(() => Module._stovenicRobotPlaysInRoom(1));
    const seated = await first.waitFor('its place, and who is in', (s) => s.online.phase === 'waiting' && s.online.taken[0], 30000);
    assert.equal(seated.online.seat, 2);
    assert.deepEqual(seated.online.taken, [true, true, false], 'the first page sees who is in');
    await first.seatsShown(['Chef 1: in', 'Chef 2: you', 'Chef 3: waiting…']);
    const second = await open('second page');
    await second.page.goto(link);
    await Promise.all([first, second].map((p) => p.waitFor('the start', (s) => s.online.phase === 'playing', 30000)));
    assert.equal((await second.query()).online.seat, 3);
    console.log(`  room ${code}: the simulator and two pages started together`);

    // The second page plays chef 3 by touch, then on the arrow keys.
    await playByTouch(second);
    const keys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'];
    for (let i = 0; ; ++i) {
      const state = await second.query();
      await first.query();
      if (state.online.phase !== 'playing') {
        await sleep(500);
        const sims = player.lines.filter((l) => l.includes('StateHash')).slice(-3).join('; ');
        throw new Error(`second page left the room: ${state.online.failure} (the last hashes: first page ` +
                        `${[...first.hashes].slice(-3).join(' ')}, second ${[...second.hashes].slice(-3).join(' ')}, simulator ${sims})`);
      }
      if (state.online.frame >= leaveAt * 60) break;

      const key = keys[i % keys.length];
      await second.page.keyboard.down(key);
      await sleep(300);
      await second.page.keyboard.up(key);
    }
    // On keys the touch controls give way to the keys' hints, those of a shared game (no swap).
    const hinted = await second.waitFor('the key hints', (s) => !s.controls.visible && s.controls.hints.shown, 5000);
    assert.match(hinted.controls.hints.text, /pick\/put/);
    assert.doesNotMatch(hinted.controls.hints.text, /swap/, 'no chef swap in a room');
    assert.doesNotMatch(hinted.controls.hints.text, /pause/, 'a room never pauses');
    await second.page.screenshot({ path: path.join(shots, 'online-playing.png') });
    const leftAt = (await second.query()).online.frame;
    await second.page.context().close();
    pages.pop();
    console.log(`  the second page closed at frame ${leftAt}`);
    const replaced = await first.waitFor('the bot on chef 3', (s) => s.online.replaced.includes(3));

    // On to the simulator's last frame.
    await first.waitFor(`frame ${frames}`, (s) => s.online.hashFrame >= frames || s.online.phase !== 'playing', 120000);
    assert.equal(await player.exited, 0, `the simulator: ${player.errors.join(' | ')}`);
    assert.ok(player.lines.some((l) => l.includes('EVENT SeatReplaced P3')), 'the simulator told of the takeover too');
    const simHashes = new Map(player.lines.filter((l) => l.includes('EVENT StateHash'))
      .map((l) => [Number(l.split(' ')[0]), l.split(' ').pop()]));
    const summary = JSON.parse(player.lines.find((l) => l.startsWith('{')));
    assert.equal(summary.frames, frames);
    const compared = [];
    for (const page of [first, second]) {
      for (const [frame, hash] of page.hashes) {
        if (frame > frames) continue;
        assert.equal(hash, simHashes.get(frame), `${page.name}: the state at frame ${frame}`);
        compared.push(frame);
      }
    }
    assert.equal(first.hashes.get(frames), summary.state_hash, 'the first page ends where the simulator does');
    assert.ok(second.hashes.size >= leaveAt - 2, `the second page sent its hashes: ${second.hashes.size}`);
    console.log(`  ${compared.length} state hashes the same on the pages and the simulator, ` +
                `the last at frame ${frames}: ${summary.state_hash}; chef 3 taken over from about frame ${replaced.online.frame}`);
    const problems = pages.flatMap((p) => p.problems);
    assert.deepEqual(problems, []);
  } finally {
    if (player) player.child.kill();
    await browser.close();
    relay.child.kill();
  }
}

run().then(
  () => console.log('online test passed'),
  (e) => {
    console.error(e);
    process.exit(1);
  },
);
