// Plays the web build by touch in a phone-sized headless Chromium: the loading bar, the
// settings panel, the start tap on the menu, walking to a crate with the floating stick and
// picking up an ingredient (which buzzes), a second finger on a button while the stick is held,
// chopping it and putting it into a pot with the on-screen buttons, the dash button, pause and
// resume by tap, pausing when the page is left, the keyboard (the touch buttons give way to the
// key hints until the next touch), multisampled frames on the screen, a lost WebGL context, turning the phone, the stored settings,
// each chef walked into the kitchen's four corners with the whole kitchen checked in view at four
// screen sizes (phone upright and sideways, tablet, laptop),
// quitting, the manifest and its icons, a second visit with the network off that still plays,
// and (unless told to be quick) the rest of the level until the game-over menu shows the stars
// and restarts by a tap.
// Reads the game's state through stovenicQuery() and saves screenshots along the way.
//
//   node browser-test.mjs URL [--quick]
//   CHROMIUM=/path/to/chromium   the browser (default: chromium on PATH)
//   STOVENIC_SHOTS=folder        where the screenshots go (default: build/web-test)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, sleep } from './browser.mjs';
import { reach, steer as steerWith, Thumb, TouchPage, walkUpTo as walkUpToWith } from './touch.mjs';

const url = process.argv[2];
const quick = process.argv.includes('--quick');
if (!url) {
  console.error('usage: node browser-test.mjs URL [--quick]');
  process.exit(2);
}
const shots = process.env.STOVENIC_SHOTS || 'build/web-test';
fs.mkdirSync(shots, { recursive: true });

// A phone held sideways (the game's orientation), at a pixel ratio the software renderer keeps up
// with.
const phone = { width: 844, height: 390, scale: 2 };

class Game extends TouchPage {
  constructor(page, cdp) {
    super(page, cdp);
    this.log = [];
  }

  async shot(name) {
    await this.page.screenshot({ path: path.join(shots, name) });
  }
}

// Where the left thumb rests: inside the stick's zone, set once the level shows it.
const stick = new Thumb();

// The on-screen button bound to an operation, as the game shows it now (the chef-specific
// buttons are those of the chef in control).
function control(state, operation) {
  const found = state.controls.buttons.find((b) => b.operation === operation);
  assert.ok(found, `an on-screen button for ${operation}: ${JSON.stringify(state.controls.buttons)}`);
  return found.rect;
}

// The controls are up: the canvas is shown and the chef in control's buttons with it (the game
// shows that chef's group in its next frame).
const controlsUp = (s) =>
  s.controls.visible && s.activeChef > 0 &&
  s.controls.buttons.some((b) => b.target === s.chefs[s.activeChef - 1].name);

function distanceXZ(a, b) {
  return Math.hypot(a[0] - b[0], a[2] - b[2]);
}

// The thumb on the stick walks the chef in control.
const steer = (game, ...rest) => steerWith(game, stick, ...rest);
const walkUpTo = (game, station, timeoutMs) =>
  walkUpToWith(game, stick, (s) => s.chefs[s.activeChef - 1], station, timeoutMs);

// The four screens a first-time player tries: phones upright and sideways, a tablet, a laptop.
const layoutSizes = [
  { width: 390, height: 844 },
  { width: 844, height: 390 },
  { width: 768, height: 1024 },
  { width: 1280, height: 720 },
];
const overlap = (a, b) =>
  Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x) > 1 &&
  Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y) > 1;

// Every station and chef is inside the page and under no HUD element, order card, control or
// the banner, as the game reports them.
function checkLayout(state, size) {
  const entries = state.layout.entries;
  const kitchen = entries.filter((e) => e.kind === 'station' || e.kind === 'chef');
  const covers = entries.filter((e) => e.kind !== 'station' && e.kind !== 'chef' && e.shown);
  assert.ok(kitchen.filter((e) => e.kind === 'station').length >= 14, 'every station is reported');
  assert.equal(kitchen.filter((e) => e.kind === 'chef').length, 2, 'both chefs are reported');
  assert.ok(covers.some((e) => e.kind === 'banner'), 'the banner is reported');
  assert.ok(covers.some((e) => e.kind === 'control'), 'the on-screen controls are reported');
  assert.ok(covers.some((e) => e.kind === 'hud'), 'the HUD is reported');
  const where = `at ${size.width}x${size.height}`;
  for (const k of kitchen) {
    assert.ok(k.x >= -1 && k.y >= -1 && k.x + k.width <= size.width + 1 && k.y + k.height <= size.height + 1,
      `${k.name} is on the screen ${where}: ${JSON.stringify(k)}`);
    for (const c of covers) assert.ok(!overlap(k, c), `${k.name} is under ${c.name} ${where}: ${JSON.stringify([k, c])}`);
  }
  assert.deepEqual(state.layout.faults, [], `the game sees nothing covered ${where}`);
}

// Walks each chef into the kitchen's four corners; in each, the whole kitchen is checked at
// every screen size (the camera follows the chef in control).
async function walkTheCorners(game, base) {
  const corners = [[-1, 1], [1, 1], [1, -1], [-1, -1]];
  for (const chefIndex of [1, 2]) {
    let state = await game.query();
    if (state.activeChef !== chefIndex) {
      await game.tapRect(control(state, 'HandleSwitchAvater'));
      state = await game.waitFor(`chef ${chefIndex} in control`, (s) => s.activeChef === chefIndex && controlsUp(s), 3000);
    }
    for (const [cx, cz] of corners) {
      const chef = (s) => s.chefs[chefIndex - 1].position;
      const target = [cx * 2.4, cz * 2.4];
      const started = Date.now();
      await steer(game, `walk chef ${chefIndex} to the corner ${cx},${cz}`,
        (s) => [target[0] - chef(s)[0], target[1] - chef(s)[2]],
        (s) => Math.hypot(target[0] - chef(s)[0], target[1] - chef(s)[2]) < 0.6 || Date.now() - started > 4000,
        8000);
      for (const size of layoutSizes) {
        await game.page.setViewportSize(size);
        state = await game.waitFor(`the kitchen framed at ${size.width}x${size.height}`,
          (s) => s.canvas.cssWidth === size.width && s.canvas.cssHeight === size.height && !s.layout.blending, 5000);
        await sleep(250); // a frame or two at the new size
        state = await game.query();
        checkLayout(state, size);
        if (chefIndex === 1 && cx === -1 && cz === 1) await game.shot(`layout-${size.width}x${size.height}.png`);
      }
      await game.page.setViewportSize(base);
      state = await game.waitFor('the page back at its size', (s) => s.canvas.cssWidth === base.width && controlsUp(s), 5000);
      stick.restIn(state.controls.stick.zone);
      console.log(`  chef ${chefIndex} at ${chef(state).map((v) => v.toFixed(1)).join(',')}: the whole kitchen in view at every size`);
    }
  }
}

async function run() {
  const browser = await launchBrowser({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale,
    isMobile: true,
    hasTouch: true,
  });
  const { context } = browser;
  // The headless browser has no vibration motor: count what the game asks of it instead.
  await context.addInitScript(() => {
    // The loading bar's widths while the first download runs.
    window.stovenicBar = [];
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.querySelector('#bar > div');
      if (!bar) return;
      new MutationObserver(() => {
        const box = document.getElementById('bar').getBoundingClientRect();
        window.stovenicBar.push({ width: bar.style.width, shown: box.width > 0 && box.height > 0 });
      }).observe(bar, { attributes: true, attributeFilter: ['style'] });
    });
    window.stovenicBuzzes = [];
    navigator.vibrate = (pattern) => {
      window.stovenicBuzzes.push(pattern);
      return true;
    };
  });
  const problems = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    const game = new Game(page, await context.newCDPSession(page));
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      const text = m.text();
      game.log.push(text);
      if (/^(ERROR|WARNING) /.test(text) || m.type() === 'error') problems.push(`console: ${text}`);
    });

    // A player who has earned stars on the first two kitchens: the browser's storage keeps
    // the progress, and the third kitchen, the one the page opens on, is open.
    await context.addInitScript(() => {
      if (localStorage.getItem('stovenic-settings')) return;
      localStorage.setItem('stovenic-settings', ['stovenic-settings 1', 'campaign.first-shift.best=80',
        'campaign.first-shift.stars=2', 'campaign.two-soups.best=60', 'campaign.two-soups.stars=1',
        'end 4', ''].join('\n'));
    });

    // The page loads and the initial menu comes up.
    await page.goto(url);
    let state = await game.waitFor('the kitchen to load', (s) => s.scene === 'Kitchen', 60000);
    const bar = await page.evaluate(() => window.stovenicBar);
    assert.ok(bar.some((b) => b.shown && parseFloat(b.width) > 0), `the loading bar filled while the kitchen downloaded: ${JSON.stringify(bar)}`);
    assert.equal(state.canvas.cssWidth, phone.width, 'the canvas fills the screen');
    // The page draws at most the device's pixels, fewer while the frame rate asks for it.
    assert.ok(state.canvas.pixelRatio >= 1 && state.canvas.pixelRatio <= phone.scale, 'the pixel ratio is the device\'s at most');
    assert.equal(state.canvas.width, Math.round(phone.width * state.canvas.pixelRatio), 'the canvas has the pixels of its ratio');
    state = await game.waitFor('the initial menu', (s) => s.menu.initial, 15000);
    assert.equal(state.controls.visible, false, 'no touch controls on the menu');
    await game.shot('01-menu.png');

    // The settings panel over the initial menu: a choice switches by tap and is stored; a tap on
    // the panel does not start the level.
    const button = (st, name) => st.buttons.find((b) => b.name === name && b.interactable);
    await game.tapRect(button(state, 'SettingsButton'));
    state = await game.waitFor('the settings panel', (s) => button(s, 'SoundButton') && button(s, 'LeftHandedButton'), 3000);
    await game.shot('01-settings.png');
    // The stored text once it holds `pattern` (the game saves when asked).
    const storedHolds = async (what, pattern) => {
      const end = Date.now() + 5000;
      for (;;) {
        const text = await page.evaluate(() => { Module._stovenicSaveSettings(); return localStorage.getItem('stovenic-settings'); });
        if (pattern.test(text || '')) return;
        if (Date.now() > end) throw new Error(`${what}: stored settings ${text}`);
        await sleep(100);
      }
    };
    await game.tapRect(button(state, 'VibrationButton'));
    await storedHolds('vibration off is stored', /\nvibration=0\n/);
    await game.tapRect(button(state, 'VibrationButton'));
    await game.tap(phone.width * 0.1, phone.height * 0.5);
    await sleep(1500);
    state = await game.query();
    assert.ok(state.menu.initial && !state.levelRunning, 'a tap on the settings panel does not start');
    await game.tapRect(button(state, 'BackButton'));
    state = await game.waitFor('the settings panel to close', (s) => !button(s, 'SoundButton'), 3000);
    await storedHolds('vibration on again', /\nvibration=1\n/);

    // A tap on the menu opens the level select: the kitchens up to the third are open, the
    // fourth is not; a tap on the third plays it in place. "Ready?" and "GO" take their time,
    // then a chef is in control.
    await game.tap(phone.width / 2, phone.height / 2);
    const level = (s, n) => s.buttons.find((b) => b.name === `Level${n}` && b.interactable);
    state = await game.waitFor('the level select', (s) => !s.menu.initial && level(s, 3), 5000);
    assert.ok(level(state, 1) && level(state, 2), 'the kitchens with stars are open');
    assert.ok(!level(state, 4), 'the kitchen after the first without a star is locked');
    await game.shot('01-levels.png');
    await game.tapRect(level(state, 3));
    state = await game.waitFor('the level to start', (s) => s.levelRunning && s.activeChef === 1 && controlsUp(s), 20000);
    assert.equal(state.menu.initial, false, 'the menu closed');
    assert.equal(state.audio, 'running', 'the first tap unlocked the sound');
    stick.restIn(state.controls.stick.zone);
    await game.shot('02-level.png');

    // Walk up to a crate with the floating stick and pick up what it gives.
    assert.ok(state.crates.length > 0, 'the kitchen has crates');
    const chefAt = state.chefs[0].position;
    // The crate the chef is most nearly in line with first: it walks straight up to it.
    const lateral = (crate) => {
      const f = crate.forward;
      return Math.abs((chefAt[0] - crate.position[0]) * -f[2] + (chefAt[2] - crate.position[2]) * f[0]);
    };
    const crates = [...state.crates].sort((a, b) => lateral(a) - lateral(b) || distanceXZ(a.position, chefAt) - distanceXZ(b.position, chefAt));
    let crate = null;
    for (const candidate of crates) {
      try {
        state = await walkUpTo(game, candidate);
        crate = candidate;
        break;
      } catch (e) {
        const last = JSON.parse(e.message.slice(e.message.indexOf("{")));
        console.log(`  (${candidate.name} is out of reach: ${e.message.split(";")[0]}; chef ${JSON.stringify(last.chefs[0])})`);
      }
    }
    assert.ok(crate, 'the chef reached a crate');
    await sleep(300);
    state = await game.query();
    assert.equal(state.chefs[0].facing && state.chefs[0].facing.name, crate.name, 'the chef still faces the crate after letting go');
    await game.tapRect(control(state, 'HadlePickupForMob'));
    state = await game.waitFor('the chef to carry an ingredient', (s) => s.chefs[0].carrying && s.chefs[0].carrying.type === 'Ingredient', 3000);
    const carried = state.chefs[0].carrying;
    assert.equal(carried.status, 'Raw', 'a fresh ingredient from the crate');
    assert.ok(crate.name.includes(carried.kind), `the ${carried.kind} came from the crate faced, ${crate.name}`);
    const buzzes = await page.evaluate(() => window.stovenicBuzzes);
    assert.ok(buzzes.length > 0, 'taking the ingredient buzzes the phone');
    await game.shot('03-carrying.png');
    console.log(`  the chef carries a ${carried.kind} from ${crate.name}`);

    // The floating stick appears under the thumb and moves the chef to the right.
    const start = state.chefs[0].position;
    await game.down(1, stick.x, stick.y);
    await game.glide(1, stick.x + reach, stick.y);
    state = await game.waitFor('the chef to walk right', (s) => s.chefs[0].position[0] > start[0] + 1.0, 5000);
    assert.ok(state.controls.stick.pressed, 'the stick follows the finger');
    assert.ok(state.settings.h > 0.5 && Math.abs(state.settings.v) < 0.2, `the stick wrote "h" and "v": ${JSON.stringify(state.settings)}`);
    await game.shot('04-walking.png');

    // A second finger on a button while the stick is held: real multi-touch.
    const second = state.chefs[1].position;
    await game.tapRect(control(state, 'HandleSwitchAvater'), 2);
    state = await game.waitFor('the other chef to take over', (s) => s.activeChef === 2, 3000);
    assert.ok(state.controls.stick.pressed, 'the stick is still held while the button was pressed');
    state = await game.waitFor('the second chef to walk right', (s) => s.chefs[1].position[0] > second[0] + 0.5, 5000);
    await game.up(1);
    state = await game.waitFor('the stick to let go', (s) => s.settings.h === 0 && s.settings.v === 0 && !s.controls.stick.pressed, 2000);
    state = await game.waitFor('the stick to fade out', (s) => s.controls.stick.alpha === 0, 3000);
    await game.tapRect(control(state, 'HandleSwitchAvater'));
    state = await game.waitFor('the first chef back in control', (s) => s.activeChef === 1 && controlsUp(s), 3000);

    // Leaving the page pauses the level: the window loses the focus, or the page is hidden.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    state = await game.waitFor('losing the focus to pause', (s) => s.menu.pause && s.timeScale === 0, 3000);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await sleep(700);
    state = await game.query();
    assert.ok(state.menu.pause, 'leaving again keeps the pause menu open');
    await game.tapRect(state.buttons.find((b) => /resume/i.test(b.name) && b.interactable));
    state = await game.waitFor('the game to run after the blur', (s) => !s.menu.pause && s.timeScale === 1 && controlsUp(s), 5000);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.hidden;
      delete document.visibilityState;
    });
    state = await game.waitFor('hiding the page to pause', (s) => s.menu.pause && s.timeScale === 0, 3000);
    await game.tapRect(state.buttons.find((b) => /resume/i.test(b.name) && b.interactable));
    state = await game.waitFor('the game to run after the page shows again', (s) => !s.menu.pause && s.timeScale === 1 && controlsUp(s), 5000);

    // Cook by touch: along the counters to a chopping board, put the tomato down, chop it with
    // USE, take it and walk down to a hob to drop it into the pot. Each walk slides along a row
    // of stations until the chef faces one of the kind wanted, which needs no precision.
    const chef1 = (s) => s.chefs[0];
    state = await steer(game, 'reach a chopping board', () => [1, 0.3], (s) => chef1(s).facing && chef1(s).facing.type === 'ChoppingBoard', 10000);
    await sleep(300);
    state = await game.query();
    assert.equal(chef1(state).facing.type, 'ChoppingBoard', 'the chef stays at the board');
    await game.tapRect(control(state, 'HadlePickupForMob'));
    state = await game.waitFor('the tomato on the board', (s) => !chef1(s).carrying && chef1(s).facing.holds && chef1(s).facing.holds.kind === 'Tomato', 3000);
    await game.tapRect(control(state, 'HandleInteract'));
    state = await game.waitFor('the tomato chopped', (s) => chef1(s).facing.holds && chef1(s).facing.holds.status === 'Processed', 20000);
    await game.shot('05-chopped.png');
    await game.tapRect(control(state, 'HadlePickupForMob'));
    state = await game.waitFor('the chopped tomato in hand', (s) => chef1(s).carrying && chef1(s).carrying.status === 'Processed', 3000);
    // A slow frame may carry the chef past the last hob: then it comes back along the row.
    const facingHob = (s) => chef1(s).facing && chef1(s).facing.type === 'Hob';
    for (let tries = 0; tries < 3 && !(state && facingHob(state)); ++tries) {
      state = await steer(game, 'reach a hob', () => (tries % 2 ? [0.3, 1] : [0.3, -1]), facingHob, 10000);
      await sleep(300);
      state = await game.query();
    }
    await game.tapRect(control(state, 'HadlePickupForMob'));
    state = await game.waitFor('the tomato in the pot', (s) => !chef1(s).carrying, 3000);
    console.log(`  the chopped tomato went into the pot on ${chef1(state).facing.name}`);
    // The buttons say what they do: the one that chops and washes is the station's work, the
    // knife-waving chop toggle is not offered, and a dash button pushes the chef on.
    assert.ok(!state.controls.buttons.some((b) => b.operation === 'Chop'), 'no chop toggle among the buttons');
    // Towards the middle of the kitchen, so the dash has the floor ahead.
    await steer(game, 'walk to the middle', (s) => [-chef1(s).position[0], -chef1(s).position[2]],
      (s) => Math.hypot(chef1(s).position[0], chef1(s).position[2]) < 1.2, 8000);
    const beforeDash = (await game.query()).chefs[0].position;
    await game.tapRect(control(await game.query(), 'DashForMob'));
    state = await game.waitFor('the dash to push the chef', (s) => distanceXZ(chef1(s).position, beforeDash) > 0.4, 3000);

    // Pause by the on-screen button; resume with the menu's button, by tap.
    await game.tapRect(control(state, 'Pause'));
    state = await game.waitFor('the pause menu', (s) => s.menu.pause && s.timeScale === 0, 3000);
    assert.equal(state.controls.visible, false, 'the controls hide under the menu');
    await game.shot('06-pause.png');
    const resume = state.buttons.find((b) => /resume/i.test(b.name) && b.interactable);
    assert.ok(resume, `the pause menu has a resume button: ${JSON.stringify(state.buttons)}`);
    await game.tapRect(resume);
    state = await game.waitFor('the game to run again', (s) => !s.menu.pause && s.timeScale === 1 && controlsUp(s), 5000);

    // The keyboard works as on the desktop: D walks right through the stick, Escape pauses and
    // resumes.
    const keyStart = state.chefs[state.activeChef - 1].position;
    await page.keyboard.down('KeyD');
    state = await game.waitFor('a key to walk the chef', (s) => s.chefs[s.activeChef - 1].position[0] > keyStart[0] + 0.5 || s.settings.h > 0.5, 5000);
    await page.keyboard.up('KeyD');
    await game.waitFor('the key to let the stick go', (s) => s.settings.h === 0, 3000);
    await page.keyboard.press('Escape');
    await game.waitFor('Escape to pause', (s) => s.menu.pause, 3000);
    await page.keyboard.press('Escape');
    state = await game.waitFor('Escape to resume', (s) => !s.menu.pause && s.timeScale === 1, 5000);
    // Played with keys, the touch buttons leave the screen and the kitchen's way, and the key
    // hints from the bindings show instead; the next touch brings the buttons back.
    state = await game.waitFor('the key hints in place of the touch buttons',
      (s) => !s.controls.visible && s.controls.hints.shown, 3000);
    assert.match(state.controls.hints.text, /^WASD move .*E pick\/put/, 'the hints name the bound keys');
    assert.ok(!state.layout.entries.some((e) => e.kind === 'control' && e.shown), 'no touch button on the screen');
    assert.deepEqual(state.layout.faults, [], 'the kitchen in full view beside the key hints');
    await game.shot('06-keys.png');
    await game.tap(stick.x, stick.y);
    state = await game.waitFor('a touch to bring the touch buttons back',
      (s) => controlsUp(s) && !s.controls.hints.shown, 3000);

    // The stored settings live in the browser's local storage.
    await page.evaluate(() => Module._stovenicSaveSettings());
    const stored = await page.evaluate(() => localStorage.getItem('stovenic-settings'));
    assert.ok(stored && stored.startsWith('stovenic-settings 1\n') && /\nh=/.test(stored), `settings stored: ${stored}`);

    if (!quick) {
      // The rest of the level: the game-over menu shows the score and the stars, and a tap on
      // restart brings the kitchen back to the menu.
      // Game time stands still for the part of a frame beyond a third of a second, so a slow
      // software renderer stretches the level: allow for it.
      state = await game.waitFor('the time to run out', (s) => s.levelOver, (state.timeRemaining * 2 + 30) * 1000);
      assert.equal(state.notification.text, 'Time Over!', 'the level says its time is over');
      state = await game.waitFor('the game-over menu', (s) => s.menu.gameOver && s.gameOver, 15000);
      assert.equal(state.gameOver.score, state.score, 'the menu shows the final score');
      // The level's one full-screen ad comes over the menu; a tap closes it.
      state = await game.waitFor('the full-screen ad', (s) => s.interstitial, 15000);
      await game.shot('07-ad.png');
      await game.tap(phone.width / 2, phone.height / 2);
      state = await game.waitFor('the ad to close', (s) => !s.interstitial, 3000);
      await sleep(1500); // the stars' reveal
      await game.shot('08-game-over.png');
      console.log(`  the level ended with ${state.gameOver.score} points and ${state.gameOver.stars} stars`);
      const restart = (await game.query()).buttons.find((b) => /restart/i.test(b.name) && b.interactable);
      assert.ok(restart, 'the game-over menu has a restart button');
      await game.tapRect(restart);
      // Restart plays the same kitchen again at once: it was chosen on the level select.
      state = await game.waitFor('the same kitchen to start again', (s) => s.levelRunning && !s.menu.gameOver, 20000);
    }

    // An empty screen compresses to a few kilobytes; the kitchen with its HUD to far more.
    const showsTheKitchen = async (what) => {
      const shot = await page.screenshot();
      assert.ok(shot.length > 50000, `${what}: the canvas shows the kitchen, not an empty screen (${shot.length} bytes)`);
    };
    // The finest levels multisample: the frames they resolve reach the screen, however fast
    // this machine is (the game would choose them only on a fast one).
    await page.evaluate(() => Module._stovenicHoldRenderQuality(3));
    await game.waitFor('the canvas at the multisampled level\'s pixels', (s) => s.canvas.pixelRatio === phone.scale, 5000);
    await sleep(500);
    await showsTheKitchen('multisampled');

    // A phone may take the WebGL context of a page away; the game draws again once it is back.
    assert.equal(state.drawing, true, 'the renderer draws');
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      window.stovenicLoseContext = gl.getExtension('WEBGL_lose_context');
      window.stovenicLoseContext.loseContext();
    });
    await game.waitFor('drawing to pause without its context', (s) => !s.drawing, 3000);
    await page.evaluate(() => window.stovenicLoseContext.restoreContext());
    state = await game.waitFor('drawing to resume on the new context', (s) => s.drawing, 5000);
    await sleep(500);
    await showsTheKitchen('on the restored context');
    // The rest at the plainest level, the one a page starts at.
    await page.evaluate(() => Module._stovenicHoldRenderQuality(0));

    // Turning the phone upright: the canvas follows the new size at once.
    await page.setViewportSize({ width: phone.height, height: phone.width });
    state = await game.waitFor('the canvas to follow the rotation', (s) => s.canvas.cssWidth === phone.height && s.canvas.width === Math.round(phone.height * s.canvas.pixelRatio), 5000);
    await game.shot(quick ? '07-upright.png' : '09-upright.png');
    await page.setViewportSize({ width: phone.width, height: phone.height });
    state = await game.waitFor('the canvas to turn back', (s) => s.canvas.cssWidth === phone.width && (controlsUp(s) || !s.levelRunning), 5000);

    // The whole kitchen stays in view wherever the chefs go, at every screen size.
    await walkTheCorners(game, { width: phone.width, height: phone.height });
    state = await game.query();

    // Quit from the pause menu: a browser tab cannot close itself, so the page says goodbye and
    // offers to play again.
    if (!state.levelRunning) {
      await game.tap(phone.width / 2, phone.height / 2);
      state = await game.waitFor('the level to start again', (s) => s.levelRunning && controlsUp(s), 30000);
    }
    await game.tapRect(control(state, 'Pause'));
    state = await game.waitFor('the pause menu again', (s) => s.menu.pause, 3000);
    const quit = state.buttons.find((b) => /quit/i.test(b.name) && b.interactable);
    assert.ok(quit, 'the pause menu has a quit button');
    await game.tapRect(quit);
    await page.waitForFunction(() => !document.getElementById('status').classList.contains('hidden'), null, { timeout: 5000 });
    const goodbye = await page.evaluate(() => document.getElementById('message').textContent);
    assert.match(goodbye, /thanks/i, 'the page says goodbye');

    // A reload reads the settings back without complaint.
    await page.reload();
    await game.waitFor('the kitchen after a reload', (s) => s.scene === 'Kitchen', 60000);

    // Installable: a manifest for a full-screen app with the icons the build drew.
    const install = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const sizes = [];
      for (const icon of manifest.icons) {
        const image = await createImageBitmap(await (await fetch(icon.src)).blob());
        sizes.push(`${icon.sizes}:${image.width}x${image.height}`);
      }
      return { display: manifest.display, sizes };
    });
    assert.equal(install.display, 'fullscreen', 'launched from the home screen, the game has the whole screen');
    assert.ok(install.sizes.includes('192x192:192x192') && install.sizes.includes('512x512:512x512'), `the icons: ${install.sizes}`);

    // Offline: once the service worker holds the site, a second visit starts and plays with the
    // network gone.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    state = await game.waitFor('the kitchen offline', (s) => s.scene === 'Kitchen' && s.menu.initial, 60000);
    const reachable = await page.evaluate(() => fetch('not-in-the-site.txt').then(() => true, () => false));
    assert.equal(reachable, false, 'the network is really gone');
    await game.tap(phone.width / 2, phone.height / 2);
    state = await game.waitFor('the level select offline', (s) => level(s, 3), 5000);
    await game.tapRect(level(state, 3));
    state = await game.waitFor('the level to start offline', (s) => s.levelRunning && controlsUp(s), 30000);
    const offlineStart = state.chefs[state.activeChef - 1].position;
    await page.keyboard.down('KeyD');
    await game.waitFor('a chef to walk offline', (s) => s.chefs[s.activeChef - 1].position[0] > offlineStart[0] + 0.5 || s.settings.h > 0.5, 5000);
    await page.keyboard.up('KeyD');
    await game.shot(quick ? '08-offline.png' : '10-offline.png');
    await context.setOffline(false);
    console.log('  a second visit played with the network off');

    // The one request made offline on purpose fails loudly; nothing else may.
    const errors = problems.filter((p) => !/favicon|not-in-the-site|ERR_INTERNET_DISCONNECTED|ERR_FAILED|network error/.test(p));
    assert.deepEqual(errors, [], 'no errors or warnings on the page');
  } finally {
    await browser.close();
  }
}

run().then(
  () => console.log(`browser test passed; screenshots in ${shots}`),
  (e) => {
    console.error(`browser test FAILED: ${e.stack || e}`);
    process.exitCode = 1;
  },
);
