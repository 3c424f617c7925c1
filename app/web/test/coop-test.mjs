// Plays a shared game in a headless Chromium on a laptop-sized screen. TOGETHER on the main
// menu opens "WHO IS COOKING?"; the keyboard's two halves join (each place shows its chef's
// colour) and start; both players hold their movement keys in the same frames and both chefs
// walk at once, each to a crate of its own, and each picks up there. Then, on a second visit,
// a gamepad (the page's navigator.getGamepads, played by the test) joins beside the left half,
// starts the level, walks its chef, pauses and resumes it, and is lost mid-level: the level holds with
// "P2: controller lost..." and goes on when the pad is back, or when the other player presses
// start and plays on without P2. A third visit plays the solo game with the pad, its button
// hints shown in place of the touch buttons.
//
//   node coop-test.mjs URL
//   CHROMIUM=/path/to/chromium   the browser (default: chromium on PATH)
//   STOVENIC_SHOTS=folder        where the screenshots go (default: build/web-test)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, queryGame, sleep, waitForGame } from './browser.mjs';

const url = process.argv[2];
if (!url) {
  console.error('usage: node coop-test.mjs URL');
  process.exit(2);
}
const shots = process.env.STOVENIC_SHOTS || 'build/web-test';
fs.mkdirSync(shots, { recursive: true });

const screen = { width: 1280, height: 720 };

// The keys of each keyboard half, as the game reads them (KeyboardEvent.code).
const leftHalf = {
  name: 'the left half',
  move: { up: 'KeyW', down: 'KeyS', left: 'KeyA', right: 'KeyD' },
  pickUp: 'KeyE',
  start: 'Escape',
};
const rightHalf = {
  name: 'the right half',
  move: { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' },
  pickUp: 'ControlRight',
  start: 'Backspace',
};

// One player's movement keys: holds the ones of a world XZ direction (eight ways), releases the
// others. The stick's "h" is world X and "v" world Z, so up is +Z.
class Keys {
  constructor(page, half) {
    this.page = page;
    this.half = half;
    this.held = new Set();
  }

  async hold(direction) {
    const want = new Set();
    const length = direction ? Math.hypot(direction[0], direction[1]) : 0;
    if (length > 0) {
      const [x, z] = [direction[0] / length, direction[1] / length];
      const slant = Math.sin(Math.PI / 8); // beyond it, the key of that axis is held too
      if (x > slant) want.add(this.half.move.right);
      if (x < -slant) want.add(this.half.move.left);
      if (z > slant) want.add(this.half.move.up);
      if (z < -slant) want.add(this.half.move.down);
    }
    for (const key of [...this.held]) {
      if (want.has(key)) continue;
      await this.page.keyboard.up(key);
      this.held.delete(key);
    }
    for (const key of want) {
      if (this.held.has(key)) continue;
      await this.page.keyboard.down(key);
      this.held.add(key);
    }
  }

  async release() {
    await this.hold(null);
  }
}

// A pad in the browser's standard layout, as the page's navigator.getGamepads() returns it.
class Pad {
  constructor(page, index) {
    this.page = page;
    this.index = index;
  }

  async set(state) {
    await this.page.evaluate(({ index, state }) => {
      if (!state) {
        window.stovenicPads[index] = null;
        return;
      }
      const buttons = Array.from({ length: 17 }, (_, b) => {
        const pressed = state.buttons.includes(b);
        return { pressed, touched: pressed, value: pressed ? 1 : 0 };
      });
      window.stovenicPads[index] = {
        id: 'Test pad (STANDARD GAMEPAD)', index, connected: true, mapping: 'standard',
        timestamp: performance.now(), axes: [...state.axes, 0, 0], buttons,
      };
    }, { index: this.index, state });
  }

  async connect() {
    await this.set({ axes: [0, 0], buttons: [] });
  }

  // Plugged in as the browser tells a page: the pad, then its event.
  async plugIn() {
    await this.connect();
    await this.page.evaluate((index) => {
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', { value: window.stovenicPads[index] });
      window.dispatchEvent(event);
    }, this.index);
  }

  async disconnect() {
    await this.set(null);
  }

  // A button held until the game has sampled it, then let go until it has seen that too: the
  // game reads the pads once a frame, and a loaded machine's frames can be long.
  async press(button) {
    await this.set({ axes: [0, 0], buttons: [button] });
    await this.frames(2);
    await this.set({ axes: [0, 0], buttons: [] });
    await this.frames(2);
  }

  // Waits until the game has begun `count` frames since the call (its clock moves each frame).
  async frames(count) {
    let last = (await queryGame(this.page)).realTime;
    for (let seen = 0; seen < count;) {
      await sleep(20);
      const now = (await queryGame(this.page)).realTime;
      if (now !== last) ++seen;
      last = now;
    }
  }

  // The left stick (the browser's y axis points down).
  async stick(x, y) {
    await this.set({ axes: [x, -y], buttons: [] });
  }
}

const South = 0;
const North = 3;
const Start = 9;

function distanceXZ(a, b) {
  return Math.hypot(a[0] - b[0], a[2] - b[2]);
}

const sameColour = (a, b) => a.every((v, i) => Math.abs(v - b[i]) < 0.01);

// The way from a chef to a station: first out onto the floor level with its front, then
// straight in, so the chef does not slide along the counter onto a neighbour.
function approach(chef, station) {
  const c = station.position;
  const f = station.forward; // stations face the floor they are worked from
  const side = [-f[2], f[0]];
  const d = [chef.position[0] - c[0], chef.position[2] - c[2]];
  const along = d[0] * side[0] + d[1] * side[1];
  const out = d[0] * f[0] + d[1] * f[2];
  if (Math.abs(along) < 0.3 && out > 0.5) return [-f[0], -f[2]];
  return [c[0] + f[0] * 1.3 - chef.position[0], c[2] + f[2] * 1.3 - chef.position[2]];
}

// Each chef's crate: the pairing of two different crates the chefs stand nearest to.
function cratesFor(state) {
  const [one, two] = state.chefs;
  let best = null;
  for (const a of state.crates) {
    for (const b of state.crates) {
      if (a === b) continue;
      const cost = distanceXZ(one.position, a.position) + distanceXZ(two.position, b.position);
      if (!best || cost < best.cost) best = { cost, crates: [a, b] };
    }
  }
  return best.crates;
}

class CoopGame {
  constructor(page) {
    this.page = page;
    this.problems = [];
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (/^(ERROR|WARNING) /.test(m.text()) || m.type() === 'error') this.problems.push(`console: ${m.text()}`);
    });
  }

  query() {
    return queryGame(this.page);
  }

  waitFor(what, test, timeoutMs) {
    return waitForGame(this.page, what, test, timeoutMs);
  }

  async shot(name) {
    await this.page.screenshot({ path: path.join(shots, name) });
  }

  async click(state, name) {
    const button = state.buttons.find((b) => b.name === name && b.interactable);
    assert.ok(button, `${name} is on the screen: ${JSON.stringify(state.buttons.map((b) => b.name))}`);
    await this.page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
  }

  async press(key) {
    await this.page.keyboard.down(key);
    await sleep(60);
    await this.page.keyboard.up(key);
  }

  // From the main menu to "WHO IS COOKING?".
  async openJoinScreen() {
    let state = await this.waitFor('the main menu', (s) => s.scene === 'Kitchen' && s.menu.initial, 60000);
    await this.click(state, 'TogetherButton');
    state = await this.waitFor('the join screen', (s) => s.together.join.open, 5000);
    assert.equal(state.together.join.places, 2, 'the kitchen has a place for each of its two chefs');
    assert.deepEqual(state.together.join.seats.map((s) => s.text), ['P1: press a button to join', 'P2: press a button to join']);
    return state;
  }

  // A player joined the next place: it says so in the colour of that place's chef.
  async joined(place) {
    const state = await this.waitFor(`P${place} to join`, (s) => s.together.join.joined === place, 5000);
    const seat = state.together.join.seats[place - 1];
    assert.equal(seat.text, `P${place} is in`);
    assert.ok(sameColour(state.chefs[place - 1].colour, seat.colour), `P${place} sees the colour of chef ${place}: ${JSON.stringify([seat, state.chefs[place - 1]])}`);
    return state;
  }

  // After START, the level select: its kitchen chosen, the level starts with both players.
  async startLevel(choose) {
    let state = await this.waitFor('the level select', (s) => !s.together.join.open && s.buttons.some((b) => b.name === 'Level3' && b.interactable), 5000);
    assert.equal(state.together.players, 2, 'START set up a shared game of two');
    await choose(state);
    state = await this.waitFor('the level to start', (s) => s.levelRunning && s.timeScale === 1, 30000);
    assert.equal(state.together.players, 2, 'the level is played by two');
    assert.ok(state.chefs[0].active && state.chefs[1].active, 'both chefs play at once');
    return state;
  }
}

// The two keyboard halves join, start, walk both chefs in the same frames and pick up at two
// different crates.
async function playKeyboardHalves(game) {
  const { page } = game;
  await game.openJoinScreen();
  await game.press(leftHalf.pickUp);
  await game.joined(1);
  await game.press(rightHalf.pickUp);
  const joinedState = await game.joined(2);
  assert.ok(!sameColour(joinedState.chefs[0].colour, joinedState.chefs[1].colour), 'the two chefs have colours of their own');
  await game.shot('coop-01-joined.png');
  await game.press(leftHalf.start);
  let state = await game.startLevel((s) => game.click(s, 'Level3'));

  const left = new Keys(page, leftHalf);
  const right = new Keys(page, rightHalf);
  const walkers = [
    { keys: left, chef: 0 },
    { keys: right, chef: 1 },
  ];
  const crates = cratesFor(state);
  walkers.forEach((w, i) => { w.crate = crates[i]; });
  const start = state.chefs.map((c) => c.position);

  // Both players hold their keys in the same frames: both chefs walk at once.
  for (const w of walkers) await w.keys.hold(approach(state.chefs[w.chef], w.crate));
  state = await game.waitFor('both chefs to walk at once',
    (s) => distanceXZ(s.chefs[0].position, start[0]) > 0.15 && distanceXZ(s.chefs[1].position, start[1]) > 0.15, 5000);
  console.log(`  both chefs walk at once: ${state.chefs.map((c, i) => distanceXZ(c.position, start[i]).toFixed(2)).join(' and ')} from their starts`);
  // The key hints, shown since the join screen, are made again as the shared game begins: every
  // player keeps a chef of their own, so there is no swap to offer.
  state = await game.waitFor('the key hints of a shared game',
    (s) => s.controls.hints.shown && /pick\/put/.test(s.controls.hints.text) && !/swap/.test(s.controls.hints.text), 3000);

  // Each walks on to its crate and faces it, still once both have let go (a slow frame may carry
  // a chef on past it: then it walks back).
  const facing = (s, w) => s.chefs[w.chef].facing && s.chefs[w.chef].facing.name === w.crate.name;
  const end = Date.now() + 20000;
  for (;;) {
    state = await game.query();
    let done = true;
    for (const w of walkers) {
      if (facing(state, w)) {
        await w.keys.release();
      } else {
        done = false;
        await w.keys.hold(approach(state.chefs[w.chef], w.crate));
      }
    }
    if (done) {
      await sleep(300);
      state = await game.query();
      if (walkers.every((w) => facing(state, w))) break;
    }
    if (Date.now() > end) {
      await left.release();
      await right.release();
      throw new Error(`the chefs did not reach ${walkers.map((w) => w.crate.name)}: ${JSON.stringify(state.chefs)}`);
    }
    await sleep(30);
  }

  // Each picks up from the crate it faces, both in the same moment.
  await page.keyboard.down(leftHalf.pickUp);
  await page.keyboard.down(rightHalf.pickUp);
  await sleep(60);
  await page.keyboard.up(leftHalf.pickUp);
  await page.keyboard.up(rightHalf.pickUp);
  state = await game.waitFor('both chefs to carry an ingredient',
    (s) => s.chefs.slice(0, 2).every((c) => c.carrying && c.carrying.type === 'Ingredient'), 5000);
  for (const w of walkers) {
    const carried = state.chefs[w.chef].carrying;
    assert.equal(carried.status, 'Raw', 'a fresh ingredient from the crate');
    assert.ok(w.crate.name.includes(carried.kind), `chef ${w.chef + 1}'s ${carried.kind} came from ${w.crate.name}`);
    console.log(`  chef ${w.chef + 1} carries a ${carried.kind} from ${w.crate.name}`);
  }
  await game.shot('coop-02-carrying.png');
}

// A pad joins beside the left half, starts and plays; lost mid-level it holds the level until it
// is back, or until the other player goes on without it.
async function playWithPad(game) {
  const pad = new Pad(game.page, 0);
  await game.openJoinScreen();
  await game.press(leftHalf.pickUp);
  await game.joined(1);
  await pad.connect();
  await pad.press(South);
  await game.joined(2);
  await pad.press(Start);
  // The pad's own start chooses the kitchen and keeps the shared game.
  let state = await game.startLevel(() => pad.press(Start));

  // The pad's stick walks the second chef; the first stands.
  const start = state.chefs.map((c) => c.position);
  await pad.stick(1, 0);
  state = await game.waitFor('the pad to walk the second chef', (s) => s.chefs[1].position[0] > start[1][0] + 0.3, 5000);
  assert.ok(distanceXZ(state.chefs[0].position, start[0]) < 0.05, 'the first chef stands still');
  await pad.stick(0, 0);

  // The pad's start pauses, and on the pause menu resumes.
  await pad.press(Start);
  await game.waitFor('the pad to pause', (s) => s.menu.pause && s.timeScale === 0, 5000);
  await pad.press(Start);
  state = await game.waitFor('the pad to resume', (s) => !s.menu.pause && s.timeScale === 1, 5000);
  assert.equal(state.together.players, 2, 'still a shared game');

  // Lost: the level holds and says why; back: it goes on.
  const lost = 'P2: controller lost. Connect it again, or press start to play on without P2';
  await pad.disconnect();
  state = await game.waitFor('the lost pad to hold the level', (s) => s.together.waiting && s.timeScale === 0, 5000);
  assert.equal(state.together.notice, lost);
  await game.shot('coop-03-pad-lost.png');
  await sleep(500);
  const held = await game.query();
  assert.equal(held.timeRemaining, state.timeRemaining, 'the level time stands while it waits');
  await pad.connect();
  state = await game.waitFor('the level to go on with the pad back', (s) => !s.together.waiting && s.timeScale === 1, 5000);
  assert.equal(state.together.notice, '', 'the line has gone');
  assert.ok(state.chefs[1].active, 'P2 plays on');

  // Lost again, and the other player presses start: the level goes on without P2, whose chef
  // stands where it is.
  await pad.disconnect();
  await game.waitFor('the lost pad to hold the level again', (s) => s.together.waiting, 5000);
  await game.press(leftHalf.start);
  state = await game.waitFor('the level to go on without P2', (s) => !s.together.waiting && s.timeScale === 1, 5000);
  assert.equal(state.chefs[1].active, false, 'the chef of the player who left stands still');
  assert.ok(state.chefs[0].active, 'P1 plays on');
}

// Outside a shared game the pad plays the solo game as before: its start and south button
// work the menus, its stick walks the chef in control and its north button switches chefs.
async function playSoloWithPad(game) {
  const pad = new Pad(game.page, 0);
  await game.waitFor('the main menu', (s) => s.scene === 'Kitchen' && s.menu.initial, 60000);
  await pad.plugIn();
  await pad.press(Start);
  await game.waitFor('the level select', (s) => !s.menu.initial && s.selected && /^Level/.test(s.selected), 5000);
  await pad.press(South);
  let state = await game.waitFor('the solo level to start', (s) => s.levelRunning && s.timeScale === 1 && s.activeChef === 1, 30000);
  assert.equal(state.together.players, 0, 'the solo game');
  const start = state.chefs[0].position;
  await pad.stick(1, 0);
  state = await game.waitFor('the pad to walk the chef in control', (s) => s.chefs[0].position[0] > start[0] + 0.3, 5000);
  await pad.stick(0, 0);
  // Played with a pad, the touch buttons are not shown: the pad's hints from the bindings are.
  assert.ok(!state.controls.visible && state.controls.hints.shown, 'the pad hints in place of the touch buttons');
  assert.match(state.controls.hints.text, /^Stick move .*pick\/put/, 'the hints name the pad\'s buttons');
  assert.match(state.controls.hints.text, /swap chef/, 'the solo game offers the swap');
  await pad.press(North);
  await game.waitFor('the pad to switch chefs', (s) => s.activeChef === 2, 5000);
}

async function run() {
  const browser = await launchBrowser({
    viewport: screen,
    deviceScaleFactor: 1,
  });
  const { context } = browser;
  await context.addInitScript(() => {
    // A player with stars on the first two kitchens: the third, the one the page opens on, is
    // open on the level select.
    if (!localStorage.getItem('stovenic-settings')) {
      localStorage.setItem('stovenic-settings', ['stovenic-settings 1', 'campaign.first-shift.best=80',
        'campaign.first-shift.stars=2', 'campaign.two-soups.best=60', 'campaign.two-soups.stars=1',
        'end 4', ''].join('\n'));
    }
    // The pads the test plugs in; none at first.
    window.stovenicPads = [null, null, null, null];
    navigator.getGamepads = () => window.stovenicPads.slice();
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    const game = new CoopGame(page);
    await page.goto(url);
    await playKeyboardHalves(game);
    console.log('  the keyboard halves played together');
    await page.reload();
    await playWithPad(game);
    console.log('  a pad joined, was lost mid-level and came back');
    await page.reload();
    await playSoloWithPad(game);
    console.log('  alone, the pad walked a chef and switched to the other');
    assert.deepEqual(game.problems, [], 'no errors or warnings on the page');
  } finally {
    await browser.close();
  }
}

run().then(
  () => console.log(`co-op browser test passed; screenshots in ${shots}`),
  (e) => {
    console.error(`co-op browser test FAILED: ${e.stack || e}`);
    process.exitCode = 1;
  },
);
