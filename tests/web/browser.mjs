// Debian's chromium, headless, through playwright-core, and a local server for the page: what
// the page's tests and its benchmark share.
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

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

// Serves the page's folder at / and each [prefix, folder] of `more` under its prefix, on a free
// port of 127.0.0.1.
export function serve(pageDir, more = []) {
  const folders = [...more, ['/', path.resolve(pageDir)]];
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

// The browser on a fresh profile (its folder is given back, to be removed at the end), with the
// driver installed in driverDir, as `device` (viewport, pixel ratio, touch).
export async function launch(driverDir, device) {
  const { chromium } = createRequire(path.join(path.resolve(driverDir), 'package.json'))('playwright-core');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'toontiles-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(), args, headless: true, ...device,
  });
  return { context, profile };
}
