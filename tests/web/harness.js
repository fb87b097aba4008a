// What the browser tests share: a static server for the built site (which a test can stop to go
// offline), the browsers (see drivers.js: Debian's chromium, firefox-esr and WebKitGTK, one tab
// interface over all three), and real touch or mouse input aimed at the elements the game shows.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const drivers = require('./drivers');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.script': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};

// What the tests started and have not stopped: a server still listening or a browser still open
// keeps node from ever exiting, so the run's end stops them all (stopAll) whatever became of a test.
const running = new Set();

// Serves `root` on 127.0.0.1 (a file's .br or .gz beside it, else gzip, where the client takes
// it); counts bytes sent per path.
class SiteServer {
  constructor(root) { this.root = root; this.sent = new Map(); this.server = null; this.port = 0; this.gzipped = new Map(); }

  async start(port = 0) {
    this.server = http.createServer((req, res) => this.serve(req, res));
    this.sockets = new Set();
    this.server.on('connection', (s) => { this.sockets.add(s); s.on('close', () => this.sockets.delete(s)); });
    await new Promise((resolve) => this.server.listen(port, '127.0.0.1', resolve));
    this.port = this.server.address().port;
    running.add(this);
    return this;
  }

  async stop() {
    if (!this.server) return;
    for (const s of this.sockets) s.destroy();
    await new Promise((resolve) => this.server.close(resolve));
    this.server = null;
    running.delete(this);
  }

  get url() { return 'http://127.0.0.1:' + this.port + '/'; }

  serve(req, res) {
    const pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = path.normalize(path.join(this.root, pathname));
    if (!file.startsWith(path.normalize(this.root))) { res.writeHead(403).end(); return; }
    if (pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (statErr, st) => fs.readFile(file, (err, body) => {
      if (err || statErr) { res.writeHead(404).end('not found'); return; }
      // Revalidation as a real server answers it, so a browser re-downloads only what changed.
      const etag = '"' + st.size + '-' + st.mtimeMs + '"';
      if (req.headers['if-none-match'] === etag) { res.writeHead(304, { ETag: etag }).end(); return; }
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
      const accepts = req.headers['accept-encoding'] || '';
      // A precompressed copy beside the file is sent as a static host sends it, unless the file
      // has changed since (a test that stands in a new build edits the file only).
      const fresh = (ext) => { try { return fs.statSync(file + ext).mtimeMs >= st.mtimeMs; } catch (e) { return false; } };
      const packed = [['br', '.br'], ['gzip', '.gz']].find(([enc, ext]) => new RegExp('\\b' + enc + '\\b').test(accepts) && fresh(ext));
      if (packed) {
        body = fs.readFileSync(file + packed[1]);
        headers['Content-Encoding'] = packed[0];
      } else if (/\bgzip\b/.test(accepts)) {
        // Compressed once per version of a file, as a static host or its cache serves it.
        const key = file + ' ' + etag;
        if (!this.gzipped.has(key)) this.gzipped.set(key, zlib.gzipSync(body));
        body = this.gzipped.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      this.sent.set(pathname, (this.sent.get(pathname) || 0) + body.length);
      res.writeHead(200, headers).end(body);
    }));
  }
}

const { engines, newProfile } = drivers;

// A browser of `engine` (see drivers.js), stopped by stopAll if a test leaves it open. A browser
// that cannot start fails with its reason.
async function launch(engine, profile) {
  let browser;
  try {
    browser = await drivers.launch(engine, profile);
  } catch (e) {
    throw new Error('the browser ' + drivers.describe(engine) + ' did not start: ' + e.message);
  }
  const close = browser.close.bind(browser);
  browser.close = async () => { running.delete(browser); await close(); };
  running.add(browser);
  return browser;
}

// Closes every browser and stops every server still running; throws the first failure after.
async function stopAll() {
  const failures = [];
  for (const r of [...running]) {
    try {
      await (r instanceof SiteServer ? r.stop() : r.close());
    } catch (e) {
      failures.push(e);
    }
    running.delete(r);
  }
  if (failures.length) throw failures[0];
}

// A tab at 720 x 1280 CSS pixels (the canvas's own size); it keeps its console where the engine
// gives it (tab.lines).
async function openPage(browser, url, { scale = 1, width = 720, height = 1280 } = {}) {
  const page = await browser.newPage({ scale, width, height });
  if (url) await gotoGame(page, url);
  return page;
}

async function gotoGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: 30000 });
}

// The shown elements: [{name, depth, x, y, w, h, text, path}] in canvas units (top-left origin).
async function shown(page) {
  const dump = await page.evaluate(() =>
    (document.documentElement.dataset.ready === '1' ? Module.trivium.shownTree() : ''));
  const out = [];
  const stack = [];
  for (const line of dump.split('\n')) {
    const m = /^( *)([^ \[:]+) \[(-?\d+) (-?\d+) (\d+) (\d+)\](?:: "(.*)")?$/.exec(line);
    if (!m) continue;
    const depth = m[1].length / 2;
    stack.length = depth;
    stack.push(m[2]);
    out.push({ name: m[2], depth, x: +m[3], y: +m[4], w: +m[5], h: +m[6], text: m[7] === undefined ? null : m[7].replace(/\\n/g, '\n'), path: stack.join('/') });
  }
  return out;
}

function find(elements, pred) {
  const test = typeof pred === 'string' ? (e) => e.name === pred || e.path.endsWith('/' + pred) : pred;
  return elements.filter(test);
}

// Canvas units to the page's CSS pixels (the canvas is letterboxed inside the game area).
async function toPage(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / 720, box.height / 1280);
  const ox = box.left + (box.width - 720 * scale) / 2, oy = box.top + (box.height - 1280 * scale) / 2;
  return { x: ox + x * scale, y: oy + y * scale };
}

async function centreOf(page, el) { return toPage(page, el.x + el.w / 2, el.y + el.h / 2); }

// Waits until an element matching `pred` is shown; returns it.
async function waitShown(page, pred, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const hit = find(await shown(page), pred);
    if (hit.length) return hit[0];
    if (Date.now() > until) throw new Error('not shown: ' + pred + '\n' + (await page.evaluate(() => window.Module && Module.trivium.shownTree())));
    await sleep(100);
  }
}

// Taps an element once it has settled: screens slide and pop in, and a press on what has just
// appeared is ignored, so the element is looked up again after a player's moment.
async function tapSettled(page, pred, timeout = 15000) {
  await waitShown(page, pred, timeout);
  await sleep(1000);
  await touchTap(page, await waitShown(page, pred, timeout));
}

// A finger's tap where the engine's driver has touch, else a mouse click (can.touch says which).
async function touchTap(page, el) {
  const p = await centreOf(page, el);
  await page.tap(p.x, p.y);
}

// A finger drag from one element's centre to a point, in small steps as a finger moves.
async function touchDrag(page, from, to, steps = 12) {
  const a = await centreOf(page, from);
  const b = await toPage(page, to.x, to.y);
  const points = [a];
  for (let i = 1; i <= steps; i++) points.push({ x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps });
  await page.drag(points);
}

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }

// Waits until nothing on screen has moved for `quiet` ms: a screen takes keys only once it has
// come in, however long that takes on a slow machine.
async function waitStill(page, quiet = 500, timeout = 15000) {
  const until = Date.now() + timeout;
  let last = null, since = Date.now();
  for (;;) {
    const tree = await page.evaluate(() => window.Module && Module.trivium ? Module.trivium.shownTree() : '');
    if (tree !== last) last = tree, since = Date.now();
    else if (Date.now() - since >= quiet) return;
    if (Date.now() > until) throw new Error('the screen never came to rest:\n' + tree);
    await sleep(50);
  }
}

// Waits until every save the page made has reached the browser's storage.
async function storageSettled(page) {
  await page.waitForFunction(() => Module.trivium.storageIdle(), { timeout: 15000 });
}

module.exports = { SiteServer, launch, stopAll, engines, newProfile, openPage, gotoGame, shown, find, waitShown, waitStill, tapSettled, touchTap, touchDrag, toPage, centreOf, sleep, storageSettled };
