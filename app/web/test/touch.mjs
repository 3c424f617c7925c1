// Playing the web build by touch, for the browser tests: real touch events with any number of
// fingers at once (the page sees touch identifiers), and a thumb on the floating stick that
// walks a chef where a test wants it.
import { queryGame, sleep, waitForGame } from './browser.mjs';

// A page played by touch, through the DevTools protocol's touch events.
export class TouchPage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.fingers = new Map(); // id -> {x, y}, page coordinates
  }

  async query() {
    return queryGame(this.page);
  }

  // Polls the game until `test` holds; fails with the last state and `what`.
  async waitFor(what, test, timeoutMs = 10000) {
    return waitForGame(this.page, what, test, timeoutMs);
  }

  // Holds the thumb deflected towards a world XZ direction for `ms`, then lifts it.
  async push(thumb, d, ms) {
    const length = Math.hypot(d[0], d[1]) || 1;
    await this.down(1, thumb.x, thumb.y);
    await this.move(1, thumb.x + (reach * d[0]) / length, thumb.y - (reach * d[1]) / length);
    await sleep(ms);
    await this.up(1);
  }

  async sendTouches(type) {
    const touchPoints = [...this.fingers].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 6, radiusY: 6, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async down(id, x, y) {
    this.fingers.set(id, { x, y });
    await this.sendTouches('touchStart');
  }
  async move(id, x, y) {
    this.fingers.set(id, { x, y });
    await this.sendTouches('touchMove');
  }
  // A touch end names the fingers that lift; the others stay down.
  async up(id) {
    const p = this.fingers.get(id);
    this.fingers.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x: p.x, y: p.y }] });
  }
  async tap(x, y, id = 9) {
    await this.down(id, x, y);
    await sleep(60);
    await this.up(id);
  }
  async tapRect(r, id = 9) {
    if (!r) throw new Error('the control to tap is not on the screen');
    await this.tap(r.x + r.width / 2, r.y + r.height / 2, id);
  }
  // Moves a finger in small steps, as a thumb does.
  async glide(id, x, y, steps = 6) {
    const from = this.fingers.get(id);
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, from.x + ((x - from.x) * i) / steps, from.y + ((y - from.y) * i) / steps);
      await sleep(16);
    }
  }
}

// Where the left thumb rests on the stick, inside its zone as the game reports it.
export class Thumb {
  constructor() {
    this.x = 0;
    this.y = 0;
  }
  restIn(zone) {
    this.x = zone.x + zone.width * 0.45;
    this.y = zone.y + zone.height * 0.55;
  }
}
export const reach = 55; // page pixels of stick deflection: beyond the dead zone, full speed

// Holds the stick, steered every frame or so by `direction(state)` (a world XZ direction, or null
// to rest the thumb in the centre), until `done(state)` holds. The stick's "h" is world X and its
// "v" world Z, so up on the screen is +Z.
export async function steer(game, thumb, what, direction, done, timeoutMs) {
  const id = 1;
  await game.down(id, thumb.x, thumb.y);
  const end = Date.now() + timeoutMs;
  let state = await game.query();
  try {
    while (!done(state)) {
      if (Date.now() > end) throw new Error(`could not ${what}; last state: ${JSON.stringify(state)}`);
      const d = direction(state);
      const length = d ? Math.hypot(d[0], d[1]) : 0;
      if (length > 0) await game.move(id, thumb.x + (reach * d[0]) / length, thumb.y - (reach * d[1]) / length);
      else await game.move(id, thumb.x, thumb.y);
      await sleep(30);
      state = await game.query();
    }
  } finally {
    await game.up(id);
  }
  return state;
}

// Walks a chef (`chef(state)`) to the floor in front of a station and turns it to face it:
// first along the station's front until the chef is level with it, then straight in, so the
// chef does not slide along the counter onto a neighbour.
export async function walkUpTo(game, thumb, chef, station, timeoutMs = 15000) {
  const c = station.position;
  const f = station.forward; // stations face the floor they are worked from
  const side = [-f[2], f[0]]; // along the counter
  const offsets = (s) => {
    const p = chef(s).position;
    const d = [p[0] - c[0], p[2] - c[2]];
    return { along: d[0] * side[0] + d[1] * side[1], out: d[0] * f[0] + d[1] * f[2] };
  };
  // Level with the station out on the floor in front, unless the chef is already there: a
  // straight walk in needs no precision, which a slow software-rendered frame rate denies.
  const ready = (s) => Math.abs(offsets(s).along) < 0.3 && offsets(s).out > 0.6;
  if (!ready(await game.query())) {
    await steer(game, thumb, `reach the floor in front of ${station.name}`,
      (s) => {
        const o = offsets(s);
        const outErr = 1.5 - o.out;
        return [side[0] * -o.along + f[0] * outErr, side[1] * -o.along + f[2] * outErr];
      },
      (s) => Math.abs(offsets(s).along) < 0.45 && Math.abs(offsets(s).out - 1.5) < 0.8,
      timeoutMs);
  }
  return steer(game, thumb, `face ${station.name}`, () => [-f[0], -f[2]],
    (s) => chef(s).facing && chef(s).facing.name === station.name, 3000);
}
