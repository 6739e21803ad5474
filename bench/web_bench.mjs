// The browser page measured in Debian's headless chromium, as an emulated phone (390 x 844 at
// 3x, touch), on a fresh store:
// - the time from the navigation to the first menu that takes a touch (the language chooser);
// - on the question screen of location 1 (reached by touch), for 10 s: the intervals between
//   the game's animation frames (p50, p99) and the game's own main-thread time per frame (from
//   the browser's frame callback until the game asks for the next one: the frame's input,
//   update, drawing and the store's work);
// - the page's download: each file raw and compressed (gzip -9, brotli), as a server would send it.
//   node bench/web_bench.mjs BUILD_WEB_DIR DRIVER_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve } from '../tests/web/browser.mjs';
import { shown, touchUntil, waitForObjects } from '../tests/web/page_objects.mjs';

const [pageDir, driverDir] = process.argv.slice(2);
if (!pageDir || !driverDir) {
  console.error('usage: web_bench.mjs BUILD_WEB_DIR DRIVER_DIR');
  process.exit(2);
}
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const measuredMs = 10000;

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

const kib = (bytes) => (bytes / 1024).toFixed(0).padStart(6) + ' KiB';
let total = { raw: 0, gzip: 0, brotli: 0 };
for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
  const bytes = fs.readFileSync(path.join(pageDir, name));
  const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
  const brotli = zlib.brotliCompressSync(bytes).length;
  total = { raw: total.raw + bytes.length, gzip: total.gzip + gzip, brotli: total.brotli + brotli };
  console.log(`web bench: ${name.padEnd(11)} ${kib(bytes.length)} raw ${kib(gzip)} gzip ${kib(brotli)} brotli`);
}
console.log(`web bench: all         ${kib(total.raw)} raw ${kib(total.gzip)} gzip ${kib(total.brotli)} brotli`);

const server = await serve(pageDir);
const { context, profile } = await launch(driverDir, phone);
const page = await context.newPage();
// Each animation frame the game asks for is timed: when the browser calls it, and how long the
// game then works until it asks for the next one.
await page.addInitScript(() => {
  const frames = { starts: [], work: [] };
  window.benchFrames = frames;
  const ask = window.requestAnimationFrame.bind(window);
  let started = null;
  window.requestAnimationFrame = (callback) => {
    if (started !== null) {
      frames.work.push(performance.now() - started);
      started = null;
    }
    return ask((time) => {
      started = performance.now();
      frames.starts.push(started);
      callback(time);
    });
  };
});
const navigated = Date.now();
await page.goto(`http://127.0.0.1:${server.address().port}/index.html?seed=7&data=bench`);
await waitForObjects(page, (objects) => shown(objects, 'StartChangeLang_eng'), 'the language chooser', 60000);
const toMenu = Date.now() - navigated;
console.log(`web bench: navigation to the first menu ${toMenu} ms`);

await touchUntil(page, 'StartChangeLang_eng', (objects) => !shown(objects, 'ui_start_language_change'),
  'the language chooser closed');
await touchUntil(page, 'go_location_screen', (objects) => shown(objects, 'Button_Loc1'), 'the location list');
await touchUntil(page, 'Button_Loc1', (objects) => shown(objects, 'PoolPanel'), 'the question screen');
await page.waitForTimeout(2000);  // the screen's transition and its picture
await page.evaluate(() => {
  window.benchFrames.starts.length = 0;
  window.benchFrames.work.length = 0;
});
await page.waitForTimeout(measuredMs);
const { starts, work } = await page.evaluate(() => window.benchFrames);
const intervals = starts.slice(1).map((start, i) => start - starts[i]);
const ms = (value) => value.toFixed(2) + ' ms';
console.log(`web bench: question screen ${starts.length} frames in ${measuredMs / 1000} s; ` +
  `frame interval p50 ${ms(percentile(intervals, 0.5))} p99 ${ms(percentile(intervals, 0.99))}; ` +
  `game main-thread time p50 ${ms(percentile(work, 0.5))} p99 ${ms(percentile(work, 0.99))}`);
await context.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
