// The browser build's tests: Debian's chromium, headless, driven through playwright-core, plays
// the page of build-web/web in an emulated phone (390 x 844 at 3x, touch) and a tablet.
//   node tests/web/run_web_tests.mjs BUILD_WEB_DIR DRIVER_DIR [NAME_FILTER]
// Ends with the line "N passed, N failed"; exit 0 only when every test passed.
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const [pageDir, driverDir, filter] = process.argv.slice(2);
if (!pageDir || !driverDir) {
  console.error('usage: run_web_tests.mjs BUILD_WEB_DIR DRIVER_DIR [NAME_FILTER]');
  process.exit(2);
}
const { chromium } = createRequire(path.join(path.resolve(driverDir), 'package.json'))('playwright-core');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const tablet = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const scriptLimitMs = 120000;

function chromiumOnPath() {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
  if (!found) {
    throw new Error('chromium is not on PATH (make web-test installs it)');
  }
  return found;
}

const mimeTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};

// The page at /, the test scripts at /scripts/.
function serve() {
  const folders = [['/scripts/', path.join(root, 'tests/scripts')], ['/', path.resolve(pageDir)]];
  const server = http.createServer((request, response) => {
    const address = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    for (const [prefix, folder] of folders) {
      if (!address.startsWith(prefix)) {
        continue;
      }
      const file = path.join(folder, address.slice(prefix.length) || 'index.html');
      if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        break;
      }
      response.writeHead(200, { 'Content-Type': mimeTypes[path.extname(file)] || 'application/octet-stream' });
      fs.createReadStream(file).pipe(response);
      return;
    }
    response.writeHead(404);
    response.end();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'toontiles-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(), args, headless: true, ...phone,
  });
  return { context, profile };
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
  await page.waitForFunction(() => window.toontiles && window.toontiles.result !== null, null,
    { timeout: scriptLimitMs });
  const result = await page.evaluate(() => window.toontiles.result);
  return { page, result, log };
}

function expectHeld({ result, log }) {
  if (!result.endsWith('every line held')) {
    throw new Error(result + '\n' + log.slice(-20).join('\n'));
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
];

const server = await serve();
const base = 'http://127.0.0.1:' + server.address().port;
const { context, profile } = await launch();
let passed = 0;
let failed = 0;
for (const [name, test] of tests) {
  if (filter && !name.includes(filter)) {
    continue;
  }
  const started = Date.now();
  try {
    await test({ context, base });
    passed += 1;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
await context.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
