// The browser build's tests: Debian's chromium, headless, driven through playwright-core, plays
// the page of build-web/web in an emulated phone (390 x 844 at 3x, touch) and a tablet. The
// desktop build (build/) gives the local server the page downloads its packs from and writes
// its payout records to, from another origin, and the screenshot the page's is compared with.
//   node tests/web/run_web_tests.mjs BUILD_WEB_DIR DRIVER_DIR [NAME_FILTER]
// Ends with the line "N passed, N failed"; exit 0 only when every test passed.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from './browser.mjs';
import { objectsOf, shown, touch, touchUntil, waitForObjects } from './page_objects.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const [pageDir, driverDir, filter] = process.argv.slice(2);
if (!pageDir || !driverDir) {
  console.error('usage: run_web_tests.mjs BUILD_WEB_DIR DRIVER_DIR [NAME_FILTER]');
  process.exit(2);
}

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const tablet = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const scriptLimitMs = 120000;
const desktopBuild = path.join(root, 'build');

// The local server of the desktop build, on a free port, with the writes it prints kept.
function startDevserver() {
  const server = spawn(path.join(desktopBuild, 'devserver'), ['--port', '0', '--throttle', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = [];
  return new Promise((resolve, reject) => {
    let rest = '';
    server.stdout.on('data', (chunk) => {
      const text = rest + chunk;
      const complete = text.split('\n');
      rest = complete.pop();
      lines.push(...complete);
      const listening = /^devserver: listening on (\S+)/.exec(lines[0] || '');
      if (listening && !server.base) {
        server.base = listening[1];
        server.lines = lines;
        resolve(server);
      }
    });
    server.on('exit', (code) => reject(new Error('the local server stopped: ' + code)));
  });
}

// Opens the page with `query` and waits for the script's outcome.
async function runScript(context, base, query, device) {
  const page = await context.newPage();
  if (device) {
    await page.setViewportSize(device.viewport);
  }
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.goto(base + '/index.html?' + query);
  try {
    await page.waitForFunction(() => window.toontiles && window.toontiles.result !== null, null,
      { timeout: scriptLimitMs });
  } catch (error) {
    throw new Error(error.message + '\n' + log.slice(-20).join('\n'));
  }
  const result = await page.evaluate(() => window.toontiles.result);
  return { page, result, log };
}

function expectHeld({ result, log }) {
  if (!result.endsWith('every line held')) {
    throw new Error(result + '\n' + log.slice(-20).join('\n'));
  }
}

// Until the copy of the store to IndexedDB that the last commit asked for has finished.
async function storeSaved(page) {
  await page.waitForFunction(() => window.toontiles.saves > 0 && !window.toontiles.saving);
}

// A first start played by touch alone: the language chooser, the location list, location 1,
// the title's letters touched in the pool, the solved popup's OK, and its coins on the counter;
// after a reload the counter still shows them.
async function playFirstQuestionByTouch(context, base, { language, title, device }) {
  const page = await context.newPage();
  await page.setViewportSize(device.viewport);
  await page.goto(`${base}/index.html?seed=7&data=touch-${language}`);
  await touchUntil(page, 'StartChangeLang_' + language,
    (objects) => !shown(objects, 'ui_start_language_change'), 'the language chooser closed');
  await touchUntil(page, 'go_location_screen', (objects) => shown(objects, 'Button_Loc1'),
    'the location list');
  await touchUntil(page, 'Button_Loc1', (objects) => shown(objects, 'PoolPanel'),
    'the question screen');
  const pool = shown(await objectsOf(page), 'PoolPanel');
  const touched = new Set();
  for (const letter of title.replaceAll(' ', '')) {
    const inPool = (objects) => objects.find((object) => /^Tile_\d+$/.test(object.name) &&
      object.shown && object.tap && object.label === letter && !touched.has(object.name) &&
      object.y >= pool.y);
    const tile = await waitForObjects(page, inPool, `a pool tile ${letter}`);
    touched.add(tile.name);
    await touch(page, tile);
    await waitForObjects(page, (objects) => {
      const now = objects.find((object) => object.name === tile.name);
      return now.y < pool.y;
    }, `the tile ${letter} in its cell`, 5000);
  }
  try {
    await waitForObjects(page, (objects) => shown(objects, 'Zatemnenie') && shown(objects, 'OK_Button'),
      'the solved popup');
  } catch (error) {
    const placed = (await objectsOf(page)).filter((object) => /^Tile_\d+$/.test(object.name) &&
      object.shown && object.y < pool.y).sort((a, b) => a.y - b.y || a.x - b.x);
    throw new Error(`${error.message}; the row reads ${placed.map((tile) => tile.label).join('')}`);
  }
  const paid = (objects) => objects.find((object) => object.name === 'money_t_1' && object.label === '360');
  await touchUntil(page, 'OK_Button', paid, 'the 60 coins of the solve on the counter (360)');
  await storeSaved(page);
  await page.reload();
  await waitForObjects(page, (objects) => shown(objects, 'go_location_screen') && paid(objects),
    'the 360 coins after a reload');
  await page.close();
}

// The PNG's pixels as the page's browser decodes them.
async function countDifferentPixels(page, first, second) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      return context.getImageData(0, 0, picture.width, picture.height);
    };
    const [one, two] = [await pixels(a), await pixels(b)];
    if (one.width !== two.width || one.height !== two.height) {
      return { size: `${one.width}x${one.height} against ${two.width}x${two.height}` };
    }
    let different = 0;
    for (let i = 0; i < one.data.length; i += 4) {
      for (let channel = 0; channel < 3; channel += 1) {
        if (Math.abs(one.data[i + channel] - two.data[i + channel]) > 16) {
          different += 1;
          break;
        }
      }
    }
    return { different, total: one.width * one.height };
  }, [first.toString('base64'), second.toString('base64')]);
}

function runDesktop(args, cwd) {
  const run = spawnSync(path.join(desktopBuild, 'toontiles'), ['--headless', ...args],
    { cwd, encoding: 'utf8' });
  if (run.status !== 0) {
    throw new Error('the desktop build failed: ' + run.stderr.split('\n').slice(-5).join('\n'));
  }
}

const tests = [
  ['smoke script through ?script=', async ({ context, base }) => {
    const run = await runScript(context, base, 'script=scripts/smoke.txt&seed=7');
    expectHeld(run);
    await run.page.close();
  }],
  ['smoke script on a tablet', async ({ context, base }) => {
    const run = await runScript(context, base, 'script=scripts/smoke.txt&seed=7&data=tablet', tablet);
    expectHeld(run);
    await run.page.close();
  }],
  ['a first question solved by touch on a phone, in English, kept over a reload', async ({ context, base }) => {
    await playFirstQuestionByTouch(context, base, { language: 'eng', title: 'SPONGE BOB', device: phone });
  }],
  ['a first question solved by touch on a tablet, in Russian, kept over a reload', async ({ context, base }) => {
    await playFirstQuestionByTouch(context, base, { language: 'rus', title: 'ГУБКА БОБ', device: tablet });
  }],
  ['a pack downloaded from the local server', async ({ context, base, devserver }) => {
    const run = await runScript(context, base,
      `script=web-scripts/download.txt&seed=7&data=download&packs-url=${devserver.base}/packs`);
    expectHeld(run);
    await run.page.close();
  }],
  ['a withdrawal reaches the local database', async ({ context, base, devserver }) => {
    const first = await runScript(context, base, 'script=web-scripts/first_start.txt&data=withdrawal');
    expectHeld(first);
    // The game has ended and closed its store: its file is whole. It gets the coins of a
    // withdrawal, and the browser keeps that file for the next start.
    const file = '/data/withdrawal/progress.db';
    await first.page.waitForFunction((name) => !FS.analyzePath(name + '-wal').exists, file);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'toontiles-store-'));
    const copy = path.join(folder, 'progress.db');
    fs.writeFileSync(copy, Buffer.from(await first.page.evaluate((name) => Array.from(FS.readFile(name)), file)));
    const sql = spawnSync('sqlite3', [copy, "INSERT INTO progress (key, type, value) VALUES ('money', 1, 30000.0) " +
      'ON CONFLICT (key) DO UPDATE SET type = 1, value = 30000.0'], { encoding: 'utf8' });
    if (sql.status !== 0) {
      throw new Error('sqlite3: ' + sql.stderr);
    }
    const saves = await first.page.evaluate(([name, bytes]) => {
      FS.writeFile(name, Uint8Array.from(bytes));
      window.toontiles.saveStore();
      return window.toontiles.saves;
    }, [file, Array.from(fs.readFileSync(copy))]);
    fs.rmSync(folder, { recursive: true, force: true });
    await first.page.waitForFunction((before) => window.toontiles.saves > before && !window.toontiles.saving, saves);
    await first.page.close();
    const run = await runScript(context, base,
      `script=web-scripts/withdrawal.txt&data=withdrawal&database-url=${devserver.base}/db`);
    expectHeld(run);
    await run.page.close();
    const request = devserver.lines.find((line) => line.startsWith('devserver: PUT /db/UsersRequests/'));
    if (!request || !request.includes('"withdrawAmountRequest":"20"')) {
      throw new Error('the database got no withdrawal of 20: ' + devserver.lines.join('\n'));
    }
  }],
  ['a second tab of the same store plays a snapshot and saves nothing', async ({ context, base }) => {
    const first = await context.newPage();
    await first.goto(`${base}/index.html?data=tabs`);
    await waitForObjects(first, (objects) => shown(objects, 'ui_start_language_change'), 'the first tab\'s menu');
    // Whether the snapshot already holds the first tab's first keys depends on when its copy
    // reached the browser: the smoke script plays either way.
    const second = await runScript(context, base, 'script=scripts/smoke.txt&data=tabs');
    expectHeld(second);
    const message = 'is in use by another running copy of the game (another tab of this browser); ' +
      'playing from a snapshot of it, nothing of this run is saved';
    if (!second.log.some((line) => line.includes(message))) {
      throw new Error('the second tab does not say it plays a snapshot:\n' + second.log.slice(-10).join('\n'));
    }
    if (await second.page.evaluate(() => window.toontiles.saves) !== 0) {
      throw new Error('the second tab saved its snapshot over the store');
    }
    await second.page.close();
    await first.close();
  }],
  ['an outside address opens in a new tab from a touch', async ({ context, base }) => {
    const page = await context.newPage();
    // The community's page answers here, not from the address's own host.
    await context.route('**/pages/community', (route) => route.fulfill({ body: 'community' }));
    await page.goto(`${base}/index.html?data=outside`);
    await touchUntil(page, 'StartChangeLang_eng',
      (objects) => !shown(objects, 'ui_start_language_change'), 'the language chooser closed');
    const opened = context.waitForEvent('page', { timeout: 10000 });
    await touch(page, await waitForObjects(page, (objects) => shown(objects, 'Join'), 'Join shown'));
    const tab = await opened;
    await tab.waitForURL('**/pages/community', { timeout: 10000 });
    await tab.close();
    await context.unroute('**/pages/community');
    await page.close();
  }],
  ['the sound starts at the first touch and the frames go on', async ({ context, base }) => {
    const page = await context.newPage();
    const log = [];
    page.on('console', (message) => log.push(message.text()));
    await page.goto(`${base}/index.html?data=sound`);
    await waitForObjects(page, (objects) => shown(objects, 'StartChangeLang_eng'), 'the language chooser');
    const sound = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
      ? Module.SDL2.audioContext.state : 'not open'));
    // Headless, this browser lets sound start without a gesture; a phone's holds it back, as
    // this does.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    if (await sound() !== 'suspended') {
      throw new Error('before any touch the sound is ' + await sound());
    }
    await touchUntil(page, 'StartChangeLang_eng',
      (objects) => !shown(objects, 'ui_start_language_change'), 'the language chooser closed');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
    await touchUntil(page, 'go_location_screen', (objects) => shown(objects, 'Button_Loc1'),
      'the location list');
    const silent = log.find((line) => line.includes('plays silent'));
    if (silent) {
      throw new Error(silent);
    }
    await page.close();
  }],
  ['the question screen looks as on the desktop', async ({ context, base }) => {
    const script = 'question_screenshot.txt';
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'toontiles-shot-'));
    runDesktop(['--seed', '7', '--data-dir', path.join(folder, 'data'), '--script',
      path.join(here, 'scripts', script)], folder);
    const desktop = fs.readFileSync(path.join(folder, 'question.png'));
    fs.rmSync(folder, { recursive: true, force: true });
    const run = await runScript(context, base, `script=web-scripts/${script}&seed=7&data=screenshot`);
    expectHeld(run);
    const browser = Buffer.from(await run.page.evaluate(() => Array.from(FS.readFile('/question.png'))));
    if (process.env.WEB_TEST_SHOTS) {
      fs.writeFileSync(path.join(process.env.WEB_TEST_SHOTS, 'browser.png'), browser);
      fs.writeFileSync(path.join(process.env.WEB_TEST_SHOTS, 'desktop.png'), desktop);
    }
    const compared = await countDifferentPixels(run.page, browser, desktop);
    await run.page.close();
    if (compared.size) {
      throw new Error('the screenshots differ in size: ' + compared.size);
    }
    const share = compared.different / compared.total;
    console.log(`     ${(100 * share).toFixed(2)} % of the pixels differ by more than 16 levels`);
    if (share > 0.02) {
      throw new Error(`${(100 * share).toFixed(2)} % of the pixels differ (2 % allowed)`);
    }
  }],
];

const server = await serve(pageDir, [['/scripts/', path.join(root, 'tests/scripts')],
  ['/web-scripts/', path.join(here, 'scripts')]]);
const base = 'http://127.0.0.1:' + server.address().port;
const devserver = await startDevserver();
const { context, profile } = await launch(driverDir, phone);
let passed = 0;
let failed = 0;
for (const [name, test] of tests) {
  if (filter && !name.includes(filter)) {
    continue;
  }
  const started = Date.now();
  try {
    await test({ context, base, devserver });
    passed += 1;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
await context.close();
server.close();
devserver.kill();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
