// What the browser tests share: Debian's headless Chromium started the way this machine runs it
// (software WebGL, no network, a fresh profile), and the game's state read through the page's
// stovenicQuery().
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString()
    .trim();
}

// A browser with a profile of its own; `options` are Playwright's context options (viewport,
// touch). close() ends it and removes the profile.
export async function launchBrowser(options) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'stovenic-chromium-'));
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(),
    headless: true,
    // The machine has no GPU and no network.
    args: [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
    chromiumSandbox: !isRoot,
    ...options,
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

export async function queryGame(page) {
  return page.evaluate(() => (window.stovenicQuery ? window.stovenicQuery() : null));
}

// Polls the game until `test` holds; fails with the last state and `what`.
export async function waitForGame(page, what, test, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let state = null;
  for (;;) {
    state = await queryGame(page);
    if (state && test(state)) return state;
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
    }
    await sleep(50);
  }
}
